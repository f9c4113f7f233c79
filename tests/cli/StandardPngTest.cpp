// The demo's pictures are encoded without cairo's writer, and must come out
// as the very bytes it writes: opaque surfaces as RGB, translucent ones
// unpremultiplied as RGBA, and every row filtered as libpng would pick.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cli/StandardPng.h"

namespace {

std::string cairoBytes(cairo_surface_t* surface) {
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
}

// Pixels of every kind: noise (so that each filter wins somewhere), flat runs,
// a smooth ramp, and, unless `opaque`, translucent and transparent ones.
cairo_surface_t* sample(cairo_format_t format, int width, int height, bool opaque) {
    cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::uint32_t seed = 7;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            std::uint32_t r = seed >> 24, g = (seed >> 16) & 0xff, b = (x * 5 + y * 3) & 0xff;
            if ((x / 4 + y / 3) % 3 == 0)
                r = g = 40;  // flat
            else if ((x / 4 + y / 3) % 3 == 1)
                r = g = b = x & 0xff;  // ramp
            std::uint32_t a = opaque || x % 3 ? 255 : seed % 5 == 0 ? 0 : (seed >> 8) & 0xff;
            r = r * a / 255, g = g * a / 255, b = b * a / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

TEST(StandardPng, WritesCairosBytes) {
    struct Case {
        cairo_format_t format;
        int width, height;
        bool opaque;
    };
    const Case cases[] = {
        {CAIRO_FORMAT_ARGB32, 97, 61, true},   // opaque: written as RGB
        {CAIRO_FORMAT_ARGB32, 97, 61, false},  // translucent: RGBA, unpremultiplied
        {CAIRO_FORMAT_RGB24, 64, 40, true},
        {CAIRO_FORMAT_ARGB32, 1, 1, false},  // libpng leaves out filters that need a
        {CAIRO_FORMAT_ARGB32, 1, 23, true},  // row above or a pixel to the left
        {CAIRO_FORMAT_ARGB32, 23, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height
                                        << (c.format == CAIRO_FORMAT_RGB24 ? " RGB24" : "")
                                        << (c.opaque ? " opaque" : " translucent"));
        cairo_surface_t* surface = sample(c.format, c.width, c.height, c.opaque);
        std::string bytes = "kept";
        EXPECT_TRUE(cli::standardPng(surface, bytes));
        EXPECT_EQ(bytes, "kept" + cairoBytes(surface));
        cairo_surface_destroy(surface);
    }
}

TEST(StandardPng, LeavesOtherFormatsToCairo) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
    std::string bytes = "kept";
    EXPECT_FALSE(cli::standardPng(surface, bytes));
    EXPECT_EQ(bytes, "kept");
    cairo_surface_destroy(surface);
}

}  // namespace

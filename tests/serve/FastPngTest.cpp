// A served picture is encoded fast, not as the demo's files are: the bytes
// differ, the pixels may not, translucent and transparent ones included.
#include "cli/OutputFile.h"
#include "sim/render/WebPages.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The pixels of a PNG as cairo reads them, row by row without padding.
std::vector<unsigned char> decoded(const std::string& png) {
    std::shared_ptr<cairo_surface_t> s = render::web::decodePng(png);
    std::vector<unsigned char> out;
    if (s) {
        int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
        int stride = cairo_image_surface_get_stride(s.get());
        for (int y = 0; y < h; ++y) {
            const unsigned char* row = cairo_image_surface_get_data(s.get()) + y * stride;
            out.insert(out.end(), row, row + 4 * w);
        }
    }
    return out;
}

void fill(cairo_t* cr, double r, double g, double b, double a, double x, double y, double w, double h) {
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// Writes pixels straight into the picture's surface.
void poke(render::Picture& picture, const std::function<std::uint32_t(int x, int y)>& pixel) {
    cairo_surface_flush(picture.surface());
    unsigned char* data = cairo_image_surface_get_data(picture.surface());
    int stride = cairo_image_surface_get_stride(picture.surface());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = pixel(x, y);
    cairo_surface_mark_dirty(picture.surface());
}

struct Case {
    const char* name;
    int width, height;
    std::function<void(render::Picture&)> draw;
};

TEST(FastPng, HoldsTheStandardEncodingsPixels) {
    const Case cases[] = {
        {"translucent and transparent", 9, 6,
         [](render::Picture& p) {
             cairo_t* cr = cairo_create(p.surface());
             fill(cr, 0.2, 0.6, 0.9, 1, 0, 0, 3, 6);       // opaque
             fill(cr, 0.9, 0.1, 0.3, 0.37, 3, 0, 4, 5);    // translucent; the rest stays transparent
             fill(cr, 1, 1, 1, 0.02, 2, 4, 6, 2);          // nearly transparent, over both
             cairo_destroy(cr);
         }},
        // Opaque: flat runs of every length around the longest copy (258
        // bytes), across row ends, beside single pixels.
        {"opaque runs", 700, 12,
         [](render::Picture& p) {
             poke(p, [](int x, int y) -> std::uint32_t {
                 int run = 80 + 1 + y;  // pixels a colour lasts on this row
                 std::uint32_t shade = static_cast<std::uint32_t>((x / run) * 37 + y) & 0xff;
                 if (x % 97 == 0) shade ^= 0x5a;
                 return 0xff000000u | shade << 16 | (255 - shade) << 8 | 0x80u;
             });
         }},
        // Runs of one byte that is not zero: a grey rising by one a pixel.
        {"opaque ramp", 600, 3,
         [](render::Picture& p) {
             poke(p, [](int x, int y) -> std::uint32_t {
                 std::uint32_t v = static_cast<std::uint32_t>(x + y) & 0xff;
                 return 0xff000000u | v << 16 | v << 8 | v;
             });
         }},
        // Noise: literals of every value, many thousands of them.
        {"opaque noise", 160, 120,
         [](render::Picture& p) {
             std::mt19937 random(7);
             poke(p, [&](int, int) { return 0xff000000u | (random() & 0xffffffu); });
         }},
        {"translucent noise", 97, 61,
         [](render::Picture& p) {
             std::mt19937 random(11);
             poke(p, [&](int x, int) -> std::uint32_t {
                 std::uint32_t a = x % 5 == 0 ? 0 : x % 5 == 1 ? 255 : random() & 0xff;
                 auto channel = [&] { return a == 0 ? 0u : random() % (a + 1); };  // premultiplied
                 return a << 24 | channel() << 16 | channel() << 8 | channel();
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render::Picture picture(c.width, c.height, 1);
        c.draw(picture);
        std::string standard = cli::pngBytes(picture), fast = cli::pngBytes(picture, cli::PngCompression::Fast);
        ASSERT_EQ(fast.substr(1, 3), "PNG");
        std::vector<unsigned char> expected = decoded(standard);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(c.width * c.height * 4));
        EXPECT_EQ(decoded(fast), expected);
    }
}

}  // namespace

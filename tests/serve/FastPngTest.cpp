// A served picture is encoded fast, not as the demo's files are: the bytes
// differ, the pixels may not, translucent and transparent ones included.
#include "cli/OutputFile.h"
#include "sim/render/WebPages.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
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

TEST(FastPng, HoldsTheStandardEncodingsPixels) {
    render::Picture picture(9, 6, 1);
    cairo_t* cr = cairo_create(picture.surface());
    cairo_set_source_rgba(cr, 0.2, 0.6, 0.9, 1);  // opaque
    cairo_rectangle(cr, 0, 0, 3, 6);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.9, 0.1, 0.3, 0.37);  // translucent; the rest stays transparent
    cairo_rectangle(cr, 3, 0, 4, 5);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.02);  // nearly transparent, over both
    cairo_rectangle(cr, 2, 4, 6, 2);
    cairo_fill(cr);
    cairo_destroy(cr);

    std::string standard = cli::pngBytes(picture), fast = cli::pngBytes(picture, cli::PngCompression::Fast);
    ASSERT_EQ(fast.substr(1, 3), "PNG");
    std::vector<unsigned char> expected = decoded(standard);
    ASSERT_EQ(expected.size(), 9u * 6u * 4u);
    EXPECT_EQ(decoded(fast), expected);
}

}  // namespace

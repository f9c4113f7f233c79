/*
 * Wraps a cairo ARGB32 image surface that the Picture owns: a move hands the surface over and
 * leaves the source empty, and the destructor releases it. Reads go through pixel, which flushes
 * cairo's pending drawing and then returns unpremultiplied colour. at maps points to pixels by the
 * scale, and mean averages a rectangle. sideBySide paints two pictures onto a grey strip under
 * captions at the origins that sideBySideOrigin reports.
 */
#include "sim/render/Picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace render {

Picture::Picture(int width, int height, double scale) : width_(width), height_(height), scale_(scale) {
    // The surface is at least 1×1, but width_ and height_ keep the given sizes, so for a zero size
    // pixelAt rejects every read.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
}

Picture::Picture(Picture&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(other.width_),
      height_(other.height_),
      scale_(other.scale_),
      texts_(std::move(other.texts_)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
    // Without this guard a self-move would destroy the surface and then take back the same freed
    // pointer.
    if (this == &other) return *this;
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
    width_ = other.width_;
    height_ = other.height_;
    scale_ = other.scale_;
    texts_ = std::move(other.texts_);
    return *this;
}

Picture::~Picture() {
    if (surface_) cairo_surface_destroy(surface_);
}

Rgba Picture::pixel(int x, int y) const {
    cairo_surface_flush(surface_);
    return pixelAt(x, y);
}

Rgba Picture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    // ARGB32 stores each pixel as a native 32-bit word with alpha in the top byte and
    // premultiplied colour below it.
    std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    double a = ((p >> 24) & 0xff) / 255.0;
    if (a == 0) return {};
    // Dividing by alpha unpremultiplies: a red byte of 0x40 under alpha 0x80 gives 0.251 / 0.502 =
    // 0.5.
    return {((p >> 16) & 0xff) / 255.0 / a, ((p >> 8) & 0xff) / 255.0 / a, (p & 0xff) / 255.0 / a, a};
}

Rgba Picture::at(double x, double y) const {
    // At scale 2, the point (3.7, 1.2) reads pixel (7, 2).
    return pixel(static_cast<int>(std::floor(x * scale_)), static_cast<int>(std::floor(y * scale_)));
}

Rgba Picture::mean(CGRect rect) const {
    int x0 = static_cast<int>(std::floor(rect.origin.x * scale_));
    int y0 = static_cast<int>(std::floor(rect.origin.y * scale_));
    // Far edges round up, so pixels the rectangle only partly covers still count. The loops below
    // clamp the range to the picture.
    int x1 = static_cast<int>(std::ceil((rect.origin.x + rect.size.width) * scale_));
    int y1 = static_cast<int>(std::ceil((rect.origin.y + rect.size.height) * scale_));
    Rgba sum;
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) {
            Rgba p = pixel(x, y);
            // Colour is weighted by alpha so that transparent pixels do not pull it toward black.
            // The returned alpha is the plain mean over all n pixels.
            sum.r += p.r * p.a, sum.g += p.g * p.a, sum.b += p.b * p.a, sum.a += p.a;
            ++n;
        }
    if (n == 0 || sum.a == 0) return {};
    return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n};
}

double luminance(const Rgba& c) { return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) * c.a; }

namespace {

void caption(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

namespace {

int sideBySideGap(double scale) { return static_cast<int>(24 * scale); }
int sideBySideHeader(double scale) { return static_cast<int>(64 * scale); }

}  // namespace

CGPoint sideBySideOrigin(const Picture& left, bool right) {
    int gap = sideBySideGap(left.scale());
    // This must match the offsets sideBySide paints at. The right picture sits after the left
    // width plus a second gap.
    return CGPoint{double(right ? 2 * gap + left.width() : gap), double(sideBySideHeader(left.scale()))};
}

Picture sideBySide(const Picture& left, const Picture& right, const std::string& title,
                   const std::string& leftCaption, const std::string& rightCaption) {
    double s = left.scale();
    int gap = sideBySideGap(s);
    int header = sideBySideHeader(s);
    // The three gaps are the left margin, the space between the pictures and the right margin.
    int width = left.width() + right.width() + 3 * gap;
    int height = std::max(left.height(), right.height()) + header + gap;
    Picture out(width, height, s);
    cairo_t* cr = cairo_create(out.surface());
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.94);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    caption(cr, title, gap, 26 * s, 18 * s, true);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.4);
    caption(cr, leftCaption, gap, header - 10 * s, 13 * s, false);
    caption(cr, rightCaption, 2 * gap + left.width(), header - 10 * s, 13 * s, false);
    cairo_set_source_surface(cr, left.surface(), gap, header);
    cairo_paint(cr);
    cairo_set_source_surface(cr, right.surface(), 2 * gap + left.width(), header);
    cairo_paint(cr);
    cairo_destroy(cr);
    return out;
}

}  // namespace render

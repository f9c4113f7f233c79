// A rendered picture: an ARGB image in pixels with the point-to-pixel scale it
// was drawn at, readable pixel by pixel and writable as PNG.
#pragma once

#include "sim/render/Contrast.h"
#include "sim/render/RenderTree.h"

#include <string>
#include <utility>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace render {

class Picture {
public:
    Picture(int width, int height, double scale);
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    int width() const { return width_; }    // pixels
    int height() const { return height_; }  // pixels
    double scale() const { return scale_; }
    cairo_surface_t* surface() const { return surface_; }

    // The colour at a point (in points, not pixels), unpremultiplied.
    Rgba at(double x, double y) const;
    // The mean colour of a rectangle in points, for probes that should not
    // hinge on one pixel.
    Rgba mean(CGRect rect) const;

    // The colour of one pixel, unpremultiplied; transparent outside. Reads
    // the surface as it is: flush it after drawing into it with cairo.
    Rgba pixelAt(int x, int y) const;

    // The texts drawn into the picture and their contrast, measured when it
    // was painted (see Contrast.h).
    const std::vector<TextContrast>& texts() const { return texts_; }
    void setTexts(std::vector<TextContrast> texts) { texts_ = std::move(texts); }

private:
    Rgba pixel(int x, int y) const;

    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    double scale_ = 1;
    std::vector<TextContrast> texts_;
};

// Two pictures next to each other under their captions, with a title strip
// above ("Lock screen" over "Light" and "Dark").
Picture sideBySide(const Picture& left, const Picture& right, const std::string& title,
                   const std::string& leftCaption, const std::string& rightCaption);

// Where `sideBySide` puts its left or right picture, in its pixels.
CGPoint sideBySideOrigin(const Picture& left, bool right);

// Perceived lightness of a colour composited over black, 0 to 1.
double luminance(const Rgba& c);

}  // namespace render

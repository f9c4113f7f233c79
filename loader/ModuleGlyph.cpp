/*
 * Renders the Control Center glyph with cairo onto a square ARGB32 surface of points × scale
 * pixels. It then streams the surface out as PNG into a string, through a write callback that
 * appends each chunk.
 */
#include "loader/ModuleGlyph.h"

#include <cairo.h>

#include <numbers>

namespace loader {

namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string moduleGlyphPng(int points, int scale) {
    const int side = points * scale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    const double r = side * 0.42, c = side / 2.0;
    // A full disc with a smaller disc cut away towards the upper right.
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_arc(cr, c, c, r, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The cut disc is cleared with CLEAR, so its area turns transparent. For example, at 29 points
    // × 2 the side is 58 and r = 24.36; the cut disc is centred at (39.96, 20.47) with radius
    // 19.49.
    cairo_arc(cr, c + r * 0.45, c - r * 0.35, r * 0.8, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(surface, &append, &png);
    cairo_surface_destroy(surface);
    return png;
}

}  // namespace loader

// PNG bytes exactly as cairo_surface_write_to_png_stream writes them for an
// image surface, made in a fraction of its time: libpng tries every filter on
// every row to pick one, byte by byte; here the same pick is made in loops
// the compiler vectorises, and libpng is told to use it. The same filters and
// the same compression give the same bytes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace cli {

// A pixel of a 32-bit cairo surface (premultiplied ARGB) with its colour
// divided by its alpha, rounded as cairo's PNG writer does; none where
// nothing shows.
inline std::uint32_t unpremultiplied(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    const auto part = [&](int shift) { return (((argb >> shift) & 0xff) * 255 + a / 2) / a; };
    return a << 24 | part(16) << 16 | part(8) << 8 | part(0);
}

// Appends the PNG to `bytes`; false (with `bytes` as it was) for a surface
// that is not a 32-bit image surface, or when libpng fails.
bool standardPng(cairo_surface_t* surface, std::string& bytes);

}  // namespace cli

// PNG bytes exactly as cairo_surface_write_to_png_stream writes them for an
// image surface, made in a fraction of its time: libpng tries every filter on
// every row to pick one, byte by byte; here the same pick is made in loops
// the compiler vectorises, and libpng is told to use it. The same filters and
// the same compression give the same bytes.
#pragma once

#include <cairo.h>

#include <string>

namespace cli {

// Appends the PNG to `bytes`; false (with `bytes` as it was) for a surface
// that is not a 32-bit image surface, or when libpng fails.
bool standardPng(cairo_surface_t* surface, std::string& bytes);

}  // namespace cli

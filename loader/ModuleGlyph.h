// The Control Center module's glyph, a crescent moon drawn white on clear,
// as the PNG file the module bundle carries.
#pragma once

#include <string>

namespace loader {

// The bytes of a PNG `points` wide and high at `scale` pixels a point.
std::string moduleGlyphPng(int points, int scale);

}  // namespace loader

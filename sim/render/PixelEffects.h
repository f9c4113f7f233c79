// Pixel operations on premultiplied ARGB images: the layer filters and the
// stages of a backdrop (blur, saturation, tint views).
#pragma once

#include "sim/render/RenderTree.h"

typedef struct _cairo_surface cairo_surface_t;

namespace render {

// Applies one enabled filter of a known type to an image surface; unknown
// types and disabled filters leave it alone. Returns whether it acted.
bool applyFilter(cairo_surface_t* image, const Filter& filter);

// Turns a copy of what lies behind a backdrop into what the backdrop shows.
// `scale` converts the settings' point radii to pixels.
void applyBackdrop(cairo_surface_t* image, const BackdropLook& look, double scale);

// A colour from hue, saturation and brightness, each 0 to 1.
Rgba fromHsb(double hue, double saturation, double brightness);

}  // namespace render

// Draws a render tree into a picture with cairo: frames, backgrounds, opacity,
// hidden layers, clipping, corner radii, borders, gradients, images with their
// tint, text, layer filters and backdrops drawn from their settings. Every
// run of text it draws is measured in the finished picture (Contrast.h).
#pragma once

#include "sim/render/Picture.h"
#include "sim/render/RenderTree.h"

namespace render {

struct PaintOptions {
    double scale = 2;          // pixels per point
    Rgba base{0, 0, 0, 1};     // what lies under the root
    bool measureText = true;   // record every text drawn and measure its contrast (Picture::texts)
};

Picture paint(const Node& root, CGSize size, const PaintOptions& options = {});

}  // namespace render

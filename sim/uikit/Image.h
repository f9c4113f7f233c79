// UIImage (a name, a size and a rendering mode; images are not decoded) and
// UIImageView, which shows an image tinted by its tint colour when the image
// is a template.
#pragma once

#include "sim/uikit/View.h"

#include <string>

namespace sim {

// UIImageRenderingMode.
enum ImageRenderingMode : long { kRenderingAutomatic = 0, kRenderingAlwaysOriginal = 1, kRenderingAlwaysTemplate = 2 };

struct ImageObject : Object {
    std::string name;
    CGSize size{};
    double scale = 2;
    long renderingMode = kRenderingAutomatic;
};

struct ImageViewObject : ViewObject {
    Strong image;
    Strong highlightedImage;
    bool highlighted = false;
};

// A new autoreleased image; images named in tests and pictures get a size here.
id makeImage(const std::string& name, CGSize size, long renderingMode = kRenderingAutomatic);

void installImages(Runtime& rt);

}  // namespace sim

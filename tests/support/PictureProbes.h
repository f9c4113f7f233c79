// Pixel probes the scene tests share: what a picture shows in a rectangle.
#pragma once

#include "sim/render/Painter.h"

#include <algorithm>
#include <utility>

namespace testing_support {

// The darkest and the lightest luminance in a rectangle (points), sampled
// every point: the ink of text drawn over a lighter or a darker ground.
inline std::pair<double, double> luminanceRange(const render::Picture& picture, CGRect rect) {
    double least = 1, most = 0;
    for (double y = rect.origin.y; y < rect.origin.y + rect.size.height; ++y) {
        for (double x = rect.origin.x; x < rect.origin.x + rect.size.width; ++x) {
            double l = render::luminance(picture.at(x, y));
            least = std::min(least, l);
            most = std::max(most, l);
        }
    }
    return {least, most};
}

// The luminance of a rectangle's mean colour.
inline double luminanceAt(const render::Picture& picture, CGRect rect) {
    return render::luminance(picture.mean(rect));
}

}  // namespace testing_support

// Pixel probes the scene tests share: what a picture shows in a rectangle.
#pragma once

#include "common/Runtime.h"
#include "sim/render/Painter.h"
#include "sim/render/ViewTreeReader.h"
#include "sim/uikit/View.h"

#include <algorithm>
#include <utility>

namespace testing_support {

// A window drawn as the screen shows it again: every view marked for layout,
// laid out, then painted at one pixel per point.
inline void markForLayout(id view) {
    send<void>(view, sel("setNeedsLayout"));
    for (const auto& sub : sim::viewObject(view)->subviews) markForLayout(sub.get());
}
inline render::Picture drawAgain(id window, CGSize screen) {
    markForLayout(window);
    send<void>(window, sel("layoutIfNeeded"));
    render::PaintOptions options;
    options.scale = 1;
    return render::paint(render::readViewTree(window), screen, options);
}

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

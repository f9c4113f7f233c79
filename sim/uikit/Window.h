// UIWindow, the root of a view tree, with its root view controller; and
// UIScreen, whose bounds are the device's screen.
#pragma once

#include "sim/uikit/View.h"

#include <vector>

namespace sim {

struct WindowObject : ViewObject {
    Strong rootViewController;
    double windowLevel = 0;
};

// The process's windows in creation order, and its key window (or none).
std::vector<id> windows();
id keyWindow();

void installWindows(Runtime& rt);

}  // namespace sim

// The status bar: `UIStatusBarWindow`, the window it lives in, and the bar
// itself, `UIStatusBar` (and `UIStatusBar_Modern` on newer layouts), both
// built on `UIStatusBar_Base`. The bar shows the time and the battery in its
// `foregroundColor`, or in black while it has none.
#pragma once

#include "sim/uikit/Window.h"

#include <string>

namespace sim {

struct StatusBarObject : ViewObject {
    Strong foregroundColor;  // UIColor, or none for the default look
    std::string time = "9:41";
};

void installStatusBar(Runtime& rt);

}  // namespace sim

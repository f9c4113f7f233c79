/*
 * Registers the status bar classes; only UIStatusBar_Base stores state, a foregroundColor property
 * that UIStatusBar and UIStatusBar_Modern inherit.
 */
#include "sim/uikit/StatusBar.h"

namespace sim {

void installStatusBar(Runtime& rt) {
    ClassBuilder<>(rt, "UIStatusBarWindow", "UIWindow");
    ClassBuilder<StatusBarObject>(rt, "UIStatusBar_Base", "UIView")
        .property<&StatusBarObject::foregroundColor>("foregroundColor", "setForegroundColor:");
    ClassBuilder<>(rt, "UIStatusBar", "UIStatusBar_Base");
    ClassBuilder<>(rt, "UIStatusBar_Modern", "UIStatusBar_Base");
}

}  // namespace sim

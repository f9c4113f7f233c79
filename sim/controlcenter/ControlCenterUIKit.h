// ControlCenterUIKit, in SpringBoard: `CCUIToggleModule`, the base class of
// toggle modules, and `CCUIToggleViewController`, its content view controller.
//
// A toggle's look comes only from its module: `refreshState` asks it for
// `isSelected`, `iconGlyph` and `selectedColor` and redraws. A touch on the
// content view asks the module to switch to the opposite of what the toggle
// shows (`setSelected:`) and leaves the look alone until the next refresh.
// Touches reach the view controller only while its view takes them.
#pragma once

#include "sim/runtime/ClassBuilder.h"
#include "sim/uikit/ViewController.h"

namespace sim {

struct ToggleModuleObject : Object {
    Strong contentViewController;
    bool selected = false;  // the base class's own state, for modules that keep none
};

// The module owns its controller, so the controller's reference back is weak.
struct ToggleViewControllerObject : ViewControllerObject {
    WeakRef module;
    bool selected = false;  // what the toggle shows, as of its latest refresh
    Strong glyphView;       // UIImageView, made with the first refresh
};

void installControlCenterUIKit(Runtime& rt);

}  // namespace sim

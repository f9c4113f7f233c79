// UIViewController (a lazily loaded view, the appearance messages, child
// controllers, a navigation item, modal presentation), UINavigationController
// (a stack of controllers under a navigation bar), UINavigationBar and
// UINavigationItem.
//
// Memory: a controller retains its view, its children and the controller it
// presents; the view's back-pointer to its controller, a child's parent and a
// presented controller's presenter are weak.
#pragma once

#include "sim/uikit/View.h"

#include <vector>

namespace sim {

enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

struct ViewControllerObject : Object {
    Strong view;
    Strong title;
    WeakRef parent;
    std::vector<Strong> children;  // for a navigation controller: the stack, root first
    Strong navigationItem;         // made on first request
    Strong presented;              // the controller this one presents modally
    WeakRef presenting;            // for a presented controller: its presenter
    Appearance appearance = Appearance::Disappeared;
    bool animating = false;
};

struct NavigationControllerObject : ViewControllerObject {
    Strong navigationBar;
};

struct NavigationItemObject : Object {
    Strong title;
    bool hidesBackButton = false;
};

struct NavigationBarObject : ViewObject {
    long barStyle = 0;
    Strong barTintColor;
    bool translucent = true;
};

void installViewControllers(Runtime& rt);

}  // namespace sim

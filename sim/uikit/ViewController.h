// UIViewController (a lazily loaded view, the appearance messages, child
// controllers), UINavigationController (a stack of controllers under a
// navigation bar) and UINavigationBar.
//
// Memory: a controller retains its view and its children; the view's
// back-pointer to its controller and a child's parent are weak.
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
    Appearance appearance = Appearance::Disappeared;
    bool animating = false;
};

struct NavigationControllerObject : ViewControllerObject {
    Strong navigationBar;
};

struct NavigationBarObject : ViewObject {
    long barStyle = 0;
    Strong barTintColor;
    bool translucent = true;
};

void installViewControllers(Runtime& rt);

}  // namespace sim

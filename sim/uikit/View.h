// UIResponder and UIView: geometry, colours, alpha, tint, the view's layer and
// the view tree with its lifecycle messages. The fields are what a renderer
// reads; code that wants hooks to see a change sends the setter instead.
//
// Memory: a view retains its subviews and its layer; `superview` is weak.
// Clipping lives on the layer (`masksToBounds`), as on the device; colour,
// alpha and hidden are kept here and mirrored onto the layer.
#pragma once

#include "sim/runtime/ClassBuilder.h"
#include "sim/uikit/Layer.h"

#include <vector>

namespace sim {

struct ViewObject : Object {
    CGRect frame{};
    CGPoint boundsOrigin{};
    Strong backgroundColor;  // UIColor
    double alpha = 1;
    bool hidden = false;
    long tag = 0;
    Strong tintColor;  // the view's own tint; none inherits the superview's
    long tintAdjustmentMode = 0;
    bool userInteractionEnabled = true;
    bool translatesAutoresizingMaskIntoConstraints = true;
    bool opaque = true;
    bool accessibilityIgnoresInvertColors = false;
    long contentMode = 0;
    unsigned long autoresizingMask = 0;
    Strong layer;  // made with the view, of the class's `layerClass`
    std::vector<Strong> subviews;
    WeakRef superview;
    WeakRef viewController;  // the controller whose view this is, if any
    std::vector<Strong> constraints;
    bool needsLayout = true;

    LayerObject* layerObject() const { return static_cast<LayerObject*>(layer.get()); }
    CGRect bounds() const { return {boundsOrigin, frame.size}; }
};

ViewObject* viewObject(id view);

// The tint the view shows: its own, else its nearest ancestor's own, else
// the system default. Read without message sends.
id effectiveTintColor(id view);
// The nearest UIWindow at or above the view; none when not in a window.
id windowOf(id view);
// Runs a layout pass over the tree below `view` (`layoutIfNeeded`).
void layoutViewTree(id view);
// Sets the frame directly (no message send), keeping the layer in step.
void assignFrame(id view, CGRect frame);

void installViews(Runtime& rt);

}  // namespace sim

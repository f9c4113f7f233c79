/*
 * Implements UIResponder and UIView. Each view owns a layer made from its class's layerClass, and
 * the setters for frame, bounds, colour, alpha, hidden and clipping mirror each change onto that
 * layer. The subview list sets the order: inserting, moving and removing views keep the layer tree
 * in step through placeLayer and detachLayer, and send superview and window notifications in a
 * fixed order. Layout is deferred: size changes and subview changes set needsLayout, and
 * layoutViewTree later runs layoutSubviews top-down on the views that are flagged.
 */
#include "sim/uikit/View.h"

#include "sim/uikit/Color.h"
#include "sim/uikit/Layout.h"
#include "sim/uikit/Support.h"

#include <algorithm>

namespace sim {

namespace {

ViewObject* V(id self) { return as<ViewObject>(self); }

// Null is never a view; otherwise the object's kind is checked against UIView in the object's own
// runtime.
bool isView(id o) { return o && host::isKindOf(o, o->isa->runtime->lookUp("UIView")); }

// --- UIResponder ---------------------------------------------------------------

bool yes(id, SEL) { return true; }
// Fixed-result bodies shared by several responder and view selectors below.
bool no(id, SEL) { return false; }
id none(id, SEL) { return nullptr; }
void nothing(id, SEL) {}
void nothingWith(id, SEL, id) {}

// --- creation ------------------------------------------------------------------

id layerClass(id, SEL) { return host::asObject(host::lookUpClass("CALayer")); }

// Forwards through the initWithFrame: message with a zero rect, so a subclass override of
// initWithFrame: also runs for plain init.
id initView(id self, SEL) {
    static SEL initWithFrame = sel("initWithFrame:");
    return send<id>(self, initWithFrame, CGRect{});
}

// The layer is made only once: the class is asked for its layerClass, which a subclass may
// override, and the layer's delegate is set as a weak reference back to the view.
id initWithFrame(id self, SEL, CGRect frame) {
    static SEL layerClassSel = sel("layerClass"), alloc = sel("alloc"), init = sel("init");
    auto* v = V(self);
    if (!v->layer) {
        id cls = send<id>(host::asObject(self->isa), layerClassSel);
        v->layer = Strong::adopt(send<id>(send<id>(cls, alloc), init));
        v->layerObject()->delegate = WeakRef(self);
    }
    assignFrame(self, frame);
    return self;
}

// --- geometry --------------------------------------------------------------------

CGRect frame(id self, SEL) { return V(self)->frame; }
void setFrame(id self, SEL, CGRect r) { assignFrame(self, r); }
CGRect bounds(id self, SEL) { return V(self)->bounds(); }
// Keeps the centre fixed while resizing: frame 0,0,100,100 given a 50 by 50 bounds becomes
// 25,25,50,50. The bounds origin goes to both the view and the layer.
void setBounds(id self, SEL, CGRect r) {
    auto* v = V(self);
    CGPoint centre{v->frame.origin.x + v->frame.size.width / 2, v->frame.origin.y + v->frame.size.height / 2};
    v->boundsOrigin = r.origin;
    if (auto* l = v->layerObject()) l->boundsOrigin = r.origin;
    assignFrame(self, {{centre.x - r.size.width / 2, centre.y - r.size.height / 2}, r.size});
}
CGPoint center(id self, SEL) {
    const auto& f = V(self)->frame;
    return {f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2};
}
// Moves the frame so its middle lands on c, keeping its size.
void setCenter(id self, SEL, CGPoint c) {
    CGRect f = V(self)->frame;
    f.origin = {c.x - f.size.width / 2, c.y - f.size.height / 2};
    assignFrame(self, f);
}

// --- appearance --------------------------------------------------------------------

void setBackgroundColor(id self, SEL, id colour) {
    auto* v = V(self);
    v->backgroundColor = colour;
    static SEL cgColor = sel("CGColor");
    // The layer receives the colour's CGColor, and a null colour clears the layer's background.
    if (auto* l = v->layerObject()) l->backgroundColor = colour ? send<id>(colour, cgColor) : nullptr;
}

void setAlpha(id self, SEL, double alpha) {
    auto* v = V(self);
    v->alpha = alpha;
    if (auto* l = v->layerObject()) l->opacity = static_cast<float>(alpha);
}

void setHidden(id self, SEL, bool hidden) {
    auto* v = V(self);
    v->hidden = hidden;
    if (auto* l = v->layerObject()) l->hidden = hidden;
}

// Reports false when the view has no layer.
bool clipsToBounds(id self, SEL) { return V(self)->layerObject() && V(self)->layerObject()->masksToBounds; }
void setClipsToBounds(id self, SEL, bool clips) {
    if (auto* l = V(self)->layerObject()) l->masksToBounds = clips;
}

id layer(id self, SEL) { return V(self)->layer; }

void setContinuousCornerRadius(id self, SEL, double radius) {
    auto* l = V(self)->layerObject();
    if (!l) return;
    l->cornerRadius = radius;
    l->continuousCorners = true;
}
// Returns 0 unless the radius was set through _setContinuousCornerRadius:, even if the layer has a
// corner radius.
double continuousCornerRadius(id self, SEL) {
    auto* l = V(self)->layerObject();
    return l && l->continuousCorners ? l->cornerRadius : 0;
}

// --- tint ------------------------------------------------------------------------

// The inherited tint is asked of the superview by message, so a replaced
// `tintColor` anywhere above takes part.
id tintColor(id self, SEL cmd) {
    auto* v = V(self);
    // The view's own tint, else the superview's answer to the same selector, else system blue at
    // the root.
    if (v->tintColor) return v->tintColor;
    if (id parent = v->superview.get()) return send<id>(parent, cmd);
    return send<id>(host::lookUpClass("UIColor"), sel("systemBlueColor"));
}

// Notifies the view, then descends only into subviews without a tint of their own, since a subview
// with its own tint sees no change; it loops over a copy so that a handler which edits subviews
// does not disturb the loop.
void tintChanged(id view) {
    static SEL didChange = sel("tintColorDidChange");
    send<void>(view, didChange);
    for (const Strong& s : std::vector<Strong>(V(view)->subviews))
        if (!V(s)->tintColor) tintChanged(s);
}

void setTintColor(id self, SEL, id colour) {
    V(self)->tintColor = colour;
    tintChanged(self);
}

// --- the view tree ----------------------------------------------------------------

id subviews(id self, SEL) { return makeArray(V(self)->subviews); }
id superview(id self, SEL) { return V(self)->superview.get(); }
id window(id self, SEL) { return windowOf(self); }

// Returns list.size() when the item is absent; callers compare against the size.
std::size_t indexIn(const std::vector<Strong>& list, id item) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Strong& s) { return s.get() == item; });
    return static_cast<std::size_t>(it - list.begin());
}

// Puts the layer of the subview at `index` where the subview order says:
// at the back, at the front, or just above the previous sibling's layer.
void placeLayer(id self, std::size_t index) {
    auto* v = V(self);
    // The first subview's layer goes to sublayer index 0 and the last one's is appended. Any other
    // is detached and placed just after its previous sibling's layer; if that layer is not among
    // the sublayers, at equals the count and min clamps the insertion to the end.
    id sublayer = V(v->subviews[index])->layer;
    id own = v->layer;
    if (!own || !sublayer) return;
    if (index == 0) return insertSublayer(own, sublayer, 0);
    if (index + 1 == v->subviews.size()) return insertSublayer(own, sublayer, as<LayerObject>(own)->sublayers.size());
    detachLayer(sublayer);
    id previous = V(v->subviews[index - 1])->layer;
    std::size_t at = indexIn(as<LayerObject>(own)->sublayers, previous);
    insertSublayer(own, sublayer, std::min(at + 1, as<LayerObject>(own)->sublayers.size()));
}

// Sends a window change to the view and everything below it, top-down.
void sendWindowChange(id view, SEL message, id window, bool withArgument) {
    // Uses the argument form for willMoveToWindow: and the bare form for didMoveToWindow, and
    // loops over a copy of each subview list.
    if (withArgument) send<void>(view, message, window);
    else send<void>(view, message);
    for (const Strong& s : std::vector<Strong>(V(view)->subviews)) sendWindowChange(s, message, window, withArgument);
}

// Reorders an existing subview: it is erased and then reinserted at index, clamped to the
// shortened list, so passing the size moves it to the front. keep holds it while it is out of the
// list.
void moveWithin(id self, id view, std::size_t index) {
    auto& list = V(self)->subviews;
    Strong keep(view);
    list.erase(list.begin() + static_cast<long>(indexIn(list, view)));
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<long>(index), keep);
    placeLayer(self, index);
}

// The superview link is cleared first, and a parentless view needs nothing more; otherwise its
// layer is detached and it is erased from the parent's list if found.
void detachView(id view) {
    id parent = V(view)->superview.get();
    V(view)->superview = WeakRef();
    if (!parent) return;
    detachLayer(V(view)->layer);
    auto& list = V(parent)->subviews;
    if (std::size_t i = indexIn(list, view); i < list.size()) list.erase(list.begin() + static_cast<long>(i));
}

// Adding: willMoveToSuperview:, willMoveToWindow: (when the window changes),
// the move, didMoveToWindow, didMoveToSuperview, then the superview's
// didAddSubview:. A view already there only changes place.
void insertSubview(id self, id view, std::size_t index) {
    static SEL willMoveSuper = sel("willMoveToSuperview:"), didMoveSuper = sel("didMoveToSuperview"),
               willMoveWindow = sel("willMoveToWindow:"), didMoveWindow = sel("didMoveToWindow"),
               didAdd = sel("didAddSubview:"), willRemove = sel("willRemoveSubview:");
    // Ignores null, the view itself and non-views; re-adding a view to the same superview only
    // moves it.
    if (!view || view == self || !isView(view)) return;
    auto* v = V(view);
    if (v->superview.get() == self) return moveWithin(self, view, index);
    // Holds the view while it is detached from its old parent and before the new list retains it.
    Strong keep(view);
    // Both windows are taken before the move; window notifications go out only when they differ.
    id oldWindow = windowOf(view), newWindow = windowOf(self);
    if (id old = v->superview.get()) send<void>(old, willRemove, view);
    send<void>(view, willMoveSuper, self);
    if (oldWindow != newWindow) sendWindowChange(view, willMoveWindow, newWindow, true);
    detachView(view);
    auto& list = V(self)->subviews;
    // An index past the end appends: inserting at 10 into three subviews lands at 3.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<long>(index), keep);
    v->superview = WeakRef(self);
    placeLayer(self, index);
    if (oldWindow != newWindow) sendWindowChange(view, didMoveWindow, nullptr, false);
    send<void>(view, didMoveSuper);
    send<void>(self, didAdd, view);
    // The new parent is marked, so its next layoutViewTree pass lays it out.
    V(self)->needsLayout = true;
}

void addSubview(id self, SEL, id view) { insertSubview(self, view, V(self)->subviews.size()); }
void insertAtIndex(id self, SEL, id view, long index) {
    // Negative indices are clamped to 0, the back.
    insertSubview(self, view, static_cast<std::size_t>(std::max(0L, index)));
}
// If the view already sits before the sibling, erasing it shifts the sibling down one, hence the
// decrement. For [A,V,B] with V below B: B is at 2, V at 1, at becomes 1, and the result is
// [A,V,B]. A missing sibling gives the size, which is the front.
void insertBelow(id self, SEL, id view, id sibling) {
    if (!view) return;
    auto& list = V(self)->subviews;
    std::size_t at = indexIn(list, sibling);
    if (V(view)->superview.get() == self && indexIn(list, view) < at) --at;
    insertSubview(self, view, at);
}
// A missing sibling adds the view at the front. Otherwise the view goes one past the sibling,
// adjusted the same way: for [V,A,B] with V above A, at becomes 0, and inserting at 1 into [A,B]
// gives [A,V,B].
void insertAbove(id self, SEL, id view, id sibling) {
    if (!view) return;
    auto& list = V(self)->subviews;
    std::size_t at = indexIn(list, sibling);
    if (at == list.size()) return insertSubview(self, view, at);
    if (V(view)->superview.get() == self && indexIn(list, view) < at) --at;
    insertSubview(self, view, at + 1);
}

void removeFromSuperview(id self, SEL) {
    static SEL willMoveSuper = sel("willMoveToSuperview:"), didMoveSuper = sel("didMoveToSuperview"),
               willMoveWindow = sel("willMoveToWindow:"), didMoveWindow = sel("didMoveToWindow"),
               willRemove = sel("willRemoveSubview:");
    // A view with no superview is left untouched and gets no notifications.
    id parent = V(self)->superview.get();
    if (!parent) return;
    // The caller may still use the view after its superview let go of it.
    host::autorelease(host::retain(self));
    id oldWindow = windowOf(self);
    // willRemoveSubview: goes to the parent, then willMoveToSuperview: nil to the view; window
    // notifications are sent only if the view was in a window.
    send<void>(parent, willRemove, self);
    send<void>(self, willMoveSuper, static_cast<id>(nullptr));
    if (oldWindow) sendWindowChange(self, willMoveWindow, nullptr, true);
    detachView(self);
    if (oldWindow) sendWindowChange(self, didMoveWindow, nullptr, false);
    send<void>(self, didMoveSuper);
    // The former parent is marked so its next layout pass sees the removal.
    V(parent)->needsLayout = true;
}

void sendToBack(id self, SEL, id view) {
    if (view && V(view)->superview.get() == self) moveWithin(self, view, 0);
}
// Passing the size moves the view to the end of the list, which moveWithin clamps, and to the top
// of the layers.
void bringToFront(id self, SEL, id view) {
    if (view && V(view)->superview.get() == self) moveWithin(self, view, V(self)->subviews.size());
}

// Walks upward starting at self, so a view counts as a descendant of itself.
bool isDescendant(id self, SEL, id other) {
    for (id v = self; v; v = V(v)->superview.get())
        if (v == other) return true;
    return false;
}

// Depth-first and pre-order: self is checked first, then each subview's whole subtree in order.
id viewWithTag(id self, SEL cmd, long tag) {
    if (V(self)->tag == tag) return self;
    for (const Strong& s : V(self)->subviews)
        if (id found = viewWithTag(s, cmd, tag)) return found;
    return nullptr;
}

// --- layout --------------------------------------------------------------------

void setNeedsLayout(id self, SEL) { V(self)->needsLayout = true; }
// Walks the whole subtree from self, and lays out only the views that are flagged.
void layoutIfNeeded(id self, SEL) { layoutViewTree(self); }
// The base layout applies the constraints that pin subviews to this view.
void layoutSubviews(id self, SEL) { applyConstraints(self); }
// Returns the current size, so sizeToFit leaves a base UIView unchanged.
CGSize sizeThatFits(id self, SEL, CGSize) { return V(self)->frame.size; }
void sizeToFit(id self, SEL) {
    static SEL fits = sel("sizeThatFits:");
    CGRect f = V(self)->frame;
    f.size = send<CGSize>(self, fits, f.size);
    assignFrame(self, f);
}
void drawRect(id, SEL, CGRect) {}

// The view's controller, when set, comes before the superview in the responder chain.
id nextResponder(id self, SEL) {
    if (id vc = V(self)->viewController.get()) return vc;
    return V(self)->superview.get();
}

}  // namespace

// Returns null for anything that is not a view, including null.
ViewObject* viewObject(id view) { return isView(view) ? V(view) : nullptr; }

// The same search as tintColor, but it reads fields directly instead of sending messages, so
// tintColor overrides in subclasses do not take part; a null view gives null.
id effectiveTintColor(id view) {
    for (id v = view; v; v = V(v)->superview.get())
        if (V(v)->tintColor) return V(v)->tintColor;
    return view ? send<id>(host::lookUpClass("UIColor"), sel("systemBlueColor")) : nullptr;
}

// Returns the nearest ancestor, self included, that is a UIWindow, or null.
id windowOf(id view) {
    Class window = view ? view->isa->runtime->lookUp("UIWindow") : nullptr;
    for (id v = view; v; v = V(v)->superview.get())
        if (host::isKindOf(v, window)) return v;
    return nullptr;
}

void layoutViewTree(id view) {
    static SEL willLayout = sel("viewWillLayoutSubviews"), layout = sel("layoutSubviews"),
               didLayout = sel("viewDidLayoutSubviews");
    // keep holds the view through its own layout and its controller's hooks.
    Strong keep(view);
    auto* v = V(view);
    if (v->needsLayout) {
        // The flag is cleared before layoutSubviews, so a layout that sets frames can flag the
        // view again.
        v->needsLayout = false;
        Strong controller(v->viewController.get());
        send<void>(controller.get(), willLayout);
        send<void>(view, layout);
        send<void>(controller.get(), didLayout);
    }
    // Children are visited after their parent's layout, so sizes the parent assigns in this pass
    // are laid out in the same pass; a copy of the list is used.
    for (const Strong& s : std::vector<Strong>(v->subviews)) layoutViewTree(s);
}

// Only a size change flags layout; moving the view alone does not.
void assignFrame(id view, CGRect frame) {
    auto* v = V(view);
    if (v->frame.size != frame.size) v->needsLayout = true;
    v->frame = frame;
    if (auto* l = v->layerObject()) l->frame = frame;
}

void installViews(Runtime& rt) {
    ClassBuilder<>(rt, "UIResponder", "NSObject")
        .method("nextResponder", &none)
        .method("canBecomeFirstResponder", &no)
        .method("becomeFirstResponder", &no)
        .method("resignFirstResponder", &yes)
        .method("isFirstResponder", &no);

    ClassBuilder<ViewObject>(rt, "UIView", "UIResponder")
        .classMethod("layerClass", &layerClass)
        .method("init", &initView)
        .method("initWithFrame:", &initWithFrame)
        .method("frame", &frame)
        .method("setFrame:", &setFrame)
        .method("bounds", &bounds)
        .method("setBounds:", &setBounds)
        .method("center", &center)
        .method("setCenter:", &setCenter)
        .readonly<&ViewObject::backgroundColor>("backgroundColor")
        .method("setBackgroundColor:", &setBackgroundColor)
        .readonly<&ViewObject::alpha>("alpha")
        .method("setAlpha:", &setAlpha)
        .readonly<&ViewObject::hidden>("hidden")
        .readonly<&ViewObject::hidden>("isHidden")
        .method("setHidden:", &setHidden)
        .property<&ViewObject::tag>("tag")
        .method("tintColor", &tintColor)
        .method("setTintColor:", &setTintColor)
        .method("tintColorDidChange", &nothing)
        .property<&ViewObject::tintAdjustmentMode>("tintAdjustmentMode")
        .method("clipsToBounds", &clipsToBounds)
        .method("setClipsToBounds:", &setClipsToBounds)
        .property<&ViewObject::userInteractionEnabled>("userInteractionEnabled")
        .readonly<&ViewObject::userInteractionEnabled>("isUserInteractionEnabled")
        .property<&ViewObject::opaque>("opaque")
        .readonly<&ViewObject::opaque>("isOpaque")
        .property<&ViewObject::accessibilityIgnoresInvertColors>("accessibilityIgnoresInvertColors")
        .property<&ViewObject::contentMode>("contentMode")
        .property<&ViewObject::autoresizingMask>("autoresizingMask")
        .property<&ViewObject::translatesAutoresizingMaskIntoConstraints>("translatesAutoresizingMaskIntoConstraints")
        .method("layer", &layer)
        .method("_setContinuousCornerRadius:", &setContinuousCornerRadius)
        .method("_continuousCornerRadius", &continuousCornerRadius)
        .method("subviews", &subviews)
        .method("superview", &superview)
        .method("window", &window)
        .method("addSubview:", &addSubview)
        .method("insertSubview:atIndex:", &insertAtIndex)
        .method("insertSubview:belowSubview:", &insertBelow)
        .method("insertSubview:aboveSubview:", &insertAbove)
        .method("removeFromSuperview", &removeFromSuperview)
        .method("sendSubviewToBack:", &sendToBack)
        .method("bringSubviewToFront:", &bringToFront)
        .method("isDescendantOfView:", &isDescendant)
        .method("viewWithTag:", &viewWithTag)
        .method("willMoveToSuperview:", &nothingWith)
        .method("didMoveToSuperview", &nothing)
        .method("willMoveToWindow:", &nothingWith)
        .method("didMoveToWindow", &nothing)
        .method("didAddSubview:", &nothingWith)
        .method("willRemoveSubview:", &nothingWith)
        .method("setNeedsLayout", &setNeedsLayout)
        .method("layoutIfNeeded", &layoutIfNeeded)
        .method("layoutSubviews", &layoutSubviews)
        .method("setNeedsDisplay", &nothing)
        .method("drawRect:", &drawRect)
        .method("sizeThatFits:", &sizeThatFits)
        .method("sizeToFit", &sizeToFit)
        .method("nextResponder", &nextResponder)
        .ivar<&ViewObject::layer>("_layer")
        .ivar<&ViewObject::backgroundColor>("_backgroundColor");
    // The constraint methods are added after UIView has been registered.
    installConstraintMethods(rt);
}

}  // namespace sim

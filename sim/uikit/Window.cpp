/*
 * Implements the simulated screen and window classes. A process-wide WindowList holds weak
 * references to every initialised window, the key window and the main screen, which is made when
 * first asked for; windows() and keyWindow() read that list from outside. A window starts hidden
 * and covers the screen. The root view controller's view is sized to the window and added as a
 * subview. The controller gets a begin/end appearance transition whenever the root changes on a
 * visible window or the window's hidden state actually flips.
 */
#include "sim/uikit/Window.h"

#include "sim/runtime/ProcessContext.h"
#include "sim/uikit/Support.h"

#include <algorithm>

namespace sim {

namespace {

// Windows and the key window are held weakly, so the list never keeps a window alive; freed
// entries are pruned only when another window is initialised.
struct WindowList : host::SlotBase {
    std::vector<WeakRef> windows;
    WeakRef key;
    Strong mainScreen;
};

WindowObject* W(id self) { return as<WindowObject>(self); }

CGRect screenBounds() {
    CGSize size = sim::currentContext().screenSize();
    return {{0, 0}, size};
}

// --- UIScreen ----------------------------------------------------------------------

id mainScreen(id cls, SEL) {
    auto& list = host::processState<WindowList>();
    // Made on the first request with new and adopted, so the slot owns the single reference; every
    // later call returns the same screen.
    if (!list.mainScreen) list.mainScreen = Strong::adopt(send<id>(cls, sel("new")));
    return list.mainScreen;
}
CGRect screenBoundsOf(id, SEL) { return screenBounds(); }
// A fixed scale of 2 whatever the context's screen size.
double screenScale(id, SEL) { return 2.0; }

// --- UIWindow ------------------------------------------------------------------------

// A window covers the screen unless told otherwise and starts hidden.
id initWindow(id self, SEL) {
    static SEL initWithFrame = sel("initWithFrame:");
    return send<id>(self, initWithFrame, screenBounds());
}

id initWindowWithFrame(id self, SEL cmd, CGRect frame) {
    self = superSend<id>("UIWindow", self, cmd, frame);
    if (!self) return self;
    W(self)->hidden = true;
    // The backing layer, when there is one, is hidden along with the view so the two agree from
    // the start.
    if (auto* l = W(self)->layerObject()) l->hidden = true;
    auto& list = host::processState<WindowList>().windows;
    // Freed windows are dropped before the new one is appended, so the list keeps creation order
    // without accumulating dead entries.
    std::erase_if(list, [](const WeakRef& w) { return !w.get(); });
    list.emplace_back(self);
    return self;
}

void appear(id controller, bool appearing) {
    static SEL begin = sel("beginAppearanceTransition:animated:"), end = sel("endAppearanceTransition");
    // A missing controller, or one without the appearance messages, is skipped; otherwise a whole
    // unanimated transition runs at once.
    if (!controller || !host::respondsTo(controller, begin)) return;
    send<void>(controller, begin, appearing, false);
    send<void>(controller, end);
}

bool visible(id window) { return !W(window)->hidden; }

// The root view controller's view fills the window; it appears when the
// window is visible.
void setRootViewController(id self, SEL, id controller) {
    static SEL viewSel = sel("view"), addSubview = sel("addSubview:"), removeFromSuperview = sel("removeFromSuperview"),
               setFrame = sel("setFrame:");
    auto* w = W(self);
    // Setting the current controller again returns early, so it sends no appearance messages and
    // does not re-add its view.
    if (w->rootViewController.get() == controller) return;
    // Kept strongly so the old controller survives its disappearance and view removal even after
    // the field is overwritten.
    Strong old = w->rootViewController;
    if (old && visible(self)) appear(old, false);
    if (old) send<void>(send<id>(old.get(), viewSel), removeFromSuperview);
    w->rootViewController = controller;
    if (!controller) return;
    id view = send<id>(controller, viewSel);
    send<void>(view, setFrame, w->bounds());
    // On a visible window the begin/end pair brackets addSubview:, so the transition begins before
    // the view enters the window and ends after.
    if (visible(self)) {
        static SEL begin = sel("beginAppearanceTransition:animated:"), end = sel("endAppearanceTransition");
        send<void>(controller, begin, true, false);
        send<void>(self, addSubview, view);
        send<void>(controller, end);
        return;
    }
    // On a hidden window the view is added silently; the controller appears later, when
    // setHidden:NO flips the window's state.
    send<void>(self, addSubview, view);
}

void setWindowHidden(id self, SEL cmd, bool hidden) {
    bool was = W(self)->hidden;
    superSend<void>("UIWindow", self, cmd, hidden);
    // Messages go out only on a real change: hiding an already hidden window sends nothing. A
    // window without a root controller passes none, which appear ignores.
    if (was != hidden) appear(W(self)->rootViewController, !hidden);
}

void makeKeyWindow(id self, SEL) { host::processState<WindowList>().key = WeakRef(self); }
// The key window is recorded before the window is shown, so isKeyWindow already answers yes while
// the root controller appears.
void makeKeyAndVisible(id self, SEL) {
    static SEL setHidden = sel("setHidden:");
    makeKeyWindow(self, nullptr);
    send<void>(self, setHidden, false);
}
bool isKeyWindow(id self, SEL) { return host::processState<WindowList>().key.get() == self; }

}  // namespace

std::vector<id> windows() {
    std::vector<id> out;
    for (const auto& w : host::processState<WindowList>().windows)
        if (id window = w.get()) out.push_back(window);
    return out;
}

id keyWindow() { return host::processState<WindowList>().key.get(); }

void installWindows(Runtime& rt) {
    ClassBuilder<>(rt, "UIScreen", "NSObject")
        .classMethod("mainScreen", &mainScreen)
        .method("bounds", &screenBoundsOf)
        .method("nativeBounds", &screenBoundsOf)
        .method("scale", &screenScale);

    ClassBuilder<WindowObject>(rt, "UIWindow", "UIView")
        .method("init", &initWindow)
        .method("initWithFrame:", &initWindowWithFrame)
        .readonly<&WindowObject::rootViewController>("rootViewController")
        .method("setRootViewController:", &setRootViewController)
        .method("setHidden:", &setWindowHidden)
        .property<&WindowObject::windowLevel>("windowLevel")
        .method("makeKeyWindow", &makeKeyWindow)
        .method("makeKeyAndVisible", &makeKeyAndVisible)
        .method("isKeyWindow", &isKeyWindow)
        .ivar<&WindowObject::rootViewController>("_rootViewController");
}

}  // namespace sim

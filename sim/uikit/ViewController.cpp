/*
 * Implements UIViewController, UINavigationItem, UINavigationBar and UINavigationController by
 * registering plain functions as their methods. A controller loads its view lazily through `view`
 * and tracks appearance with begin/end transition pairs: a begin is forwarded to children whose
 * views sit inside its own, and an end goes to children still mid-transition. Children are held
 * strongly, with a weak link back to the parent. Modal presentation is anchored at the top of the
 * containment chain, which holds what it presents strongly while the presented controller points
 * back weakly. Every stack change the navigation controller makes goes through replaceStack, which
 * keeps its children equal to the stack and swaps the top controller's view inside its own.
 */
#include "sim/uikit/ViewController.h"

#include "common/Block.h"
#include "sim/runtime/ProcessContext.h"
#include "sim/uikit/Support.h"

#include <algorithm>

namespace sim {

namespace {

ViewControllerObject* VC(id self) { return as<ViewControllerObject>(self); }
NavigationControllerObject* Nav(id self) { return as<NavigationControllerObject>(self); }

// A rect at the origin with the current process's screen size, used for freshly loaded root views.
CGRect screenBounds() { return {{0, 0}, sim::currentContext().screenSize()}; }

// Matches by identity (pointer), not by equality.
bool contains(const std::vector<Strong>& list, id item) {
    return std::any_of(list.begin(), list.end(), [&](const Strong& s) { return s.get() == item; });
}

// Walks the superview chain starting at `view` itself, so a view counts as inside itself; a null
// view is inside nothing.
bool isInside(id view, id ancestor) {
    for (id v = view; v; v = viewObject(v)->superview.get())
        if (v == ancestor) return true;
    return false;
}

// No-op defaults for the lifecycle and containment hooks, which subclasses override.
void nothing(id, SEL) {}
void nothingWithFlag(id, SEL, bool) {}
void nothingWith(id, SEL, id) {}

// --- the view ------------------------------------------------------------------------

id initWithNib(id self, SEL, id, id) { return send<id>(self, sel("init")); }

// Loads the view on first request: `loadView`, then `viewDidLoad`.
id view(id self, SEL) {
    static SEL loadView = sel("loadView"), viewDidLoad = sel("viewDidLoad");
    auto* c = VC(self);
    // An already loaded view is returned without sending `loadView` again.
    if (c->view) return c->view;
    send<void>(self, loadView);
    // `viewDidLoad` is sent only if `loadView` actually set a view; if it left none, the next
    // `view` call tries to load again.
    if (c->view) send<void>(self, viewDidLoad);
    return c->view;
}

void loadView(id self, SEL) {
    static SEL alloc = sel("alloc"), initWithFrame = sel("initWithFrame:"), setView = sel("setView:");
    id v = send<id>(send<id>(host::lookUpClass("UIView"), alloc), initWithFrame, screenBounds());
    send<void>(self, setView, v);
    // Gives up the reference from alloc; from here the view field holds the view.
    host::release(v);
}

void setView(id self, SEL, id v) {
    auto* c = VC(self);
    // Clears the old view's back link first, so a view never names a controller that has replaced
    // it; passing nil just detaches the current view.
    if (auto* old = viewObject(c->view)) old->viewController = WeakRef();
    c->view = v;
    if (auto* now = viewObject(v)) now->viewController = WeakRef(self);
}

// Unlike `view`, these two never trigger loading.
bool isViewLoaded(id self, SEL) { return VC(self)->view; }
id viewIfLoaded(id self, SEL) { return VC(self)->view; }

// --- appearance ------------------------------------------------------------------------

// Children whose views are inside this controller's view take part in its
// appearance transitions.
void forwardBegin(id self, bool appearing, bool animated) {
    static SEL begin = sel("beginAppearanceTransition:animated:");
    auto* c = VC(self);
    // Iterates over a copy because the hooks it sends may add or remove children; children with no
    // loaded view, or a view outside this one, are skipped.
    for (const Strong& child : std::vector<Strong>(c->children))
        if (VC(child)->view && isInside(VC(child)->view, c->view)) send<void>(child.get(), begin, appearing, animated);
}

void beginAppearance(id self, SEL, bool appearing, bool animated) {
    static SEL willAppear = sel("viewWillAppear:"), willDisappear = sel("viewWillDisappear:"), viewSel = sel("view");
    auto* c = VC(self);
    if (appearing) {
        // A repeated begin in the same direction is ignored, so nested forwarding or double calls
        // never send `viewWillAppear:` twice.
        if (c->appearance == Appearance::Appearing || c->appearance == Appearance::Appeared) return;
        // Forces the view to load before `viewWillAppear:`; the disappearing branch does not load
        // it.
        send<id>(self, viewSel);
        c->appearance = Appearance::Appearing;
        // Remembered so the matching did-hook reports the same flag.
        c->animating = animated;
        send<void>(self, willAppear, animated);
    } else {
        if (c->appearance == Appearance::Disappearing || c->appearance == Appearance::Disappeared) return;
        c->appearance = Appearance::Disappearing;
        c->animating = animated;
        send<void>(self, willDisappear, animated);
    }
    forwardBegin(self, appearing, animated);
}

void endAppearance(id self, SEL) {
    static SEL didAppear = sel("viewDidAppear:"), didDisappear = sel("viewDidDisappear:"),
               end = sel("endAppearanceTransition");
    auto* c = VC(self);
    if (c->appearance == Appearance::Appearing) {
        c->appearance = Appearance::Appeared;
        send<void>(self, didAppear, c->animating);
    } else if (c->appearance == Appearance::Disappearing) {
        c->appearance = Appearance::Disappeared;
        send<void>(self, didDisappear, c->animating);
    } else {
        // With no transition in flight, nothing is sent and nothing is forwarded.
        return;
    }
    // Ends any child still mid-transition, whether or not its view is inside this one; the copy
    // guards against the children list changing meanwhile.
    for (const Strong& child : std::vector<Strong>(c->children)) {
        Appearance a = VC(child)->appearance;
        if (a == Appearance::Appearing || a == Appearance::Disappearing) send<void>(child.get(), end);
    }
}

// --- containment ---------------------------------------------------------------------

id parentViewController(id self, SEL) { return VC(self)->parent.get(); }
// Returns a new array built from the children at the moment of the call.
id childViewControllers(id self, SEL) { return makeArray(VC(self)->children); }

void addChild(id self, SEL, id child) {
    static SEL willMove = sel("willMoveToParentViewController:"), remove = sel("removeFromParentViewController");
    // Nil, self and a controller that is already a child are ignored.
    if (!child || child == self || contains(VC(self)->children, child)) return;
    // Keeps the child alive while its old parent drops its reference during the removal below.
    Strong keep(child);
    send<void>(child, willMove, self);
    // A child moving from another parent leaves it first, which sends it
    // `didMoveToParentViewController:` with nil; `didMoveToParentViewController:` for the new
    // parent is left to the caller, as replaceStack does.
    if (VC(child)->parent.get()) send<void>(child, remove);
    VC(self)->children.push_back(keep);
    VC(child)->parent = WeakRef(self);
}

void removeFromParent(id self, SEL) {
    static SEL didMove = sel("didMoveToParentViewController:");
    id parent = VC(self)->parent.get();
    if (!parent) return;
    // Erasing from the parent's list may drop the last strong reference, so self is held until the
    // hook has run; `willMoveToParentViewController:` with nil is the caller's job here.
    Strong keep(self);
    std::erase_if(VC(parent)->children, [&](const Strong& s) { return s.get() == self; });
    VC(self)->parent = WeakRef();
    send<void>(self, didMove, static_cast<id>(nullptr));
}

id navigationController(id self, SEL) {
    Class nav = self->isa->runtime->lookUp("UINavigationController");
    // Starts at the parent, not at self, so a navigation controller reports the nearest one
    // enclosing it rather than itself.
    for (id p = VC(self)->parent.get(); p; p = VC(p)->parent.get())
        if (host::isKindOf(p, nav)) return p;
    return nullptr;
}

id nextResponder(id self, SEL) {
    id v = VC(self)->view;
    // Does not force the view to load; none when the view is unloaded or not in a tree.
    return v ? viewObject(v)->superview.get() : nullptr;
}

// --- navigation item ---------------------------------------------------------------------

id navigationItem(id self, SEL) {
    auto* c = VC(self);
    // Created on first read; `adopt` takes over the reference from allocInit.
    if (!c->navigationItem) c->navigationItem = Strong::adopt(allocInit("UINavigationItem"));
    return c->navigationItem;
}

void setHidesBackButton(id self, SEL, bool hides) { as<NavigationItemObject>(self)->hidesBackButton = hides; }
// The animated flag is ignored.
void setHidesBackButtonAnimated(id self, SEL, bool hides, bool) { setHidesBackButton(self, nullptr, hides); }

// --- modal presentation ---------------------------------------------------------------------

// The controller at the top of this one's containment chain: it presents on
// behalf of its children, as the root of a window's controllers does.
id containmentRoot(id self) {
    id root = self;
    while (id parent = VC(root)->parent.get()) root = parent;
    return root;
}

void appearNow(id controller, bool appearing) {
    static SEL begin = sel("beginAppearanceTransition:animated:"), end = sel("endAppearanceTransition");
    // A full non-animated begin/end pair sent at once.
    send<void>(controller, begin, appearing, false);
    send<void>(controller, end);
}

// Shows the controller over the presenter's window, covering it. A presenter
// that already presents something presents nothing more; the completion then
// does not run.
void present(id self, SEL, id controller, bool, id completion) {
    static SEL viewSel = sel("view"), addSubview = sel("addSubview:"), setFrame = sel("setFrame:");
    // A controller that is already presented somewhere is ignored.
    if (!controller || VC(controller)->presenting.get()) return;
    id presenter = containmentRoot(self);
    // The root cannot present itself, and one presentation at a time is kept.
    if (presenter == controller || VC(presenter)->presented) return;
    // The presenter holds what it presents strongly; the back link is weak.
    VC(presenter)->presented = controller;
    VC(controller)->presenting = WeakRef(presenter);
    id window = VC(presenter)->view ? windowOf(VC(presenter)->view) : nullptr;
    // When the presenter's view is not in a window, the links are recorded but nothing is put on
    // screen.
    if (window) {
        id v = send<id>(controller, viewSel);
        // Sized to the window's bounds so it covers everything below it.
        send<void>(v, setFrame, viewObject(window)->bounds());
        send<void>(window, addSubview, v);
    }
    // Appearance hooks run only if the presenter has fully appeared. The completion runs
    // synchronously, and the animated flag is ignored.
    if (VC(presenter)->appearance == Appearance::Appeared) appearNow(controller, true);
    host::invokeBlock(completion);
}

// Takes down what the presenter shows, and whatever that presents in turn.
void takeDown(id presenter) {
    static SEL removeFromSuperview = sel("removeFromSuperview");
    // A strong copy keeps the shown controller alive after `presented` is cleared below.
    Strong shown = VC(presenter)->presented;
    if (!shown) return;
    // Deepest presentations are taken down first.
    takeDown(shown);
    // Only a controller that had fully appeared gets a disappear pair; its view is removed between
    // begin and end, so `viewDidDisappear:` arrives once it is off screen.
    bool onScreen = VC(shown)->appearance == Appearance::Appeared;
    if (onScreen) send<void>(shown.get(), sel("beginAppearanceTransition:animated:"), false, false);
    if (id v = VC(shown)->view) send<void>(v, removeFromSuperview);
    if (onScreen) send<void>(shown.get(), sel("endAppearanceTransition"));
    VC(presenter)->presented = Strong();
    VC(shown)->presenting = WeakRef();
}

// Sent to a presenter, dismisses what it presents; sent to a presented
// controller (or one of its children), asks its presenter to dismiss it.
void dismiss(id self, SEL, bool, id completion) {
    // Keeps the completion block alive until it has run.
    Strong keepCompletion(completion);
    id root = containmentRoot(self);
    // If A presents B and B's child C sends this, the root is B; B presents nothing, so the
    // presenter is A and B is taken down.
    id presenter = VC(root)->presented ? root : VC(root)->presenting.get();
    // With nothing to dismiss, the method returns without running the completion.
    if (!presenter || !VC(presenter)->presented) return;
    Strong keep(presenter);
    takeDown(presenter);
    host::invokeBlock(completion);
}

// Both answer for the containment root, so a child reports its root's presentation links.
id presentedViewController(id self, SEL) { return VC(containmentRoot(self))->presented; }
id presentingViewController(id self, SEL) { return VC(containmentRoot(self))->presenting.get(); }

// --- UINavigationController ------------------------------------------------------------

id initNavigation(id self, SEL cmd) {
    self = superSend<id>("UINavigationController", self, cmd);
    // The guard keeps a second `init` from replacing an existing bar.
    if (self && !Nav(self)->navigationBar) Nav(self)->navigationBar = Strong::adopt(allocInit("UINavigationBar"));
    return self;
}

// The navigation view's bounds, so the top child's view fills the whole view with the bar over it;
// callers make sure the view is loaded.
CGRect contentFrame(id nav) { return viewObject(VC(nav)->view)->bounds(); }

// Makes `stack` the navigation stack. The old top disappears and the new top
// appears (when the navigation controller is on screen); controllers leaving
// the stack leave the controller, new ones join it.
void replaceStack(id self, const std::vector<Strong>& stack, bool animated) {
    static SEL addChildSel = sel("addChildViewController:"), willMove = sel("willMoveToParentViewController:"),
               removeSel = sel("removeFromParentViewController"), didMove = sel("didMoveToParentViewController:"),
               begin = sel("beginAppearanceTransition:animated:"), end = sel("endAppearanceTransition"),
               viewSel = sel("view"), removeFromSuperview = sel("removeFromSuperview"),
               insertSubview = sel("insertSubview:atIndex:"), setFrame = sel("setFrame:");
    auto* n = Nav(self);
    std::vector<Strong> old = n->children;
    Strong oldTop = old.empty() ? Strong() : old.back();
    Strong newTop = stack.empty() ? Strong() : stack.back();
    // For old [A,B,C] and stack [A,D]: removed is [B,C], added is [D], the old top is C and the
    // new top is D.
    std::vector<Strong> removed, added;
    for (const Strong& c : old)
        if (!contains(stack, c)) removed.push_back(c);
    for (const Strong& c : stack)
        if (!contains(old, c)) added.push_back(c);

    // New members join as children before any transition; this appends them to the children list,
    // whose order is rewritten below.
    for (const Strong& c : added) send<void>(self, addChildSel, c.get());
    // Leaving members are told before the views change.
    for (const Strong& c : removed) send<void>(c.get(), willMove, static_cast<id>(nullptr));

    // Views are swapped only when the top changes and the navigation view is loaded; otherwise
    // loadNavigationView installs the top later.
    if (oldTop.get() != newTop.get() && n->view) {
        // Appearance pairs are sent only while the navigation controller has fully appeared.
        bool visible = n->appearance == Appearance::Appeared;
        if (visible) {
            send<void>(oldTop.get(), begin, false, animated);
            send<void>(newTop.get(), begin, true, animated);
        }
        if (oldTop) send<void>(send<id>(oldTop.get(), viewSel), removeFromSuperview);
        if (newTop) {
            id v = send<id>(newTop.get(), viewSel);
            send<void>(v, setFrame, contentFrame(self));
            // Index 0 keeps the child's view beneath the navigation bar.
            send<void>(n->view.get(), insertSubview, v, 0L);
        }
        if (visible) {
            send<void>(oldTop.get(), end);
            send<void>(newTop.get(), end);
        }
    }

    std::vector<Strong> ordered = stack;
    for (const Strong& c : removed) ordered.push_back(c);  // until they leave
    // Leaving controllers stay in the list so `removeFromParentViewController` finds and erases
    // them, which leaves the children equal to the stack.
    n->children = ordered;
    for (const Strong& c : removed) send<void>(c.get(), removeSel);
    // New members are told last, once they are in place.
    for (const Strong& c : added) send<void>(c.get(), didMove, self);
}

id initWithRoot(id self, SEL, id root) {
    self = send<id>(self, sel("init"));
    // Sent after `init`, so the view is not loaded yet and no view swap happens.
    if (self && root) replaceStack(self, {Strong(root)}, false);
    return self;
}

void loadNavigationView(id self, SEL) {
    static SEL alloc = sel("alloc"), initWithFrame = sel("initWithFrame:"), setView = sel("setView:"),
               addSubview = sel("addSubview:"), setFrame = sel("setFrame:"), insertSubview = sel("insertSubview:atIndex:"),
               viewSel = sel("view");
    CGRect bounds = screenBounds();
    id v = send<id>(send<id>(host::lookUpClass("UIView"), alloc), initWithFrame, bounds);
    send<void>(self, setView, v);
    host::release(v);
    auto* n = Nav(self);
    // The bar spans the view's width at y 20 with height 44 and sits above the child's view.
    send<void>(n->navigationBar.get(), setFrame, CGRectMake(0, 20, bounds.size.width, 44));
    send<void>(v, addSubview, n->navigationBar.get());
    // With an empty stack the view holds only the bar.
    if (n->children.empty()) return;
    id top = send<id>(n->children.back().get(), viewSel);
    send<void>(top, setFrame, bounds);
    send<void>(v, insertSubview, top, 0L);
}

id viewControllers(id self, SEL) { return makeArray(Nav(self)->children); }
// Also registered as `visibleViewController`.
id topViewController(id self, SEL) { return Nav(self)->children.empty() ? nullptr : Nav(self)->children.back().get(); }

void setViewControllersAnimated(id self, SEL, id list, bool animated) { replaceStack(self, arrayItems(list), animated); }
void setViewControllers(id self, SEL, id list) { replaceStack(self, arrayItems(list), false); }

void push(id self, SEL, id controller, bool animated) {
    // Nil, or a controller already on the stack, is ignored.
    if (!controller || contains(Nav(self)->children, controller)) return;
    std::vector<Strong> stack = Nav(self)->children;
    stack.emplace_back(controller);
    replaceStack(self, stack, animated);
}

// Returns the popped controller (autoreleased), or none at the root.
id pop(id self, SEL, bool animated) {
    std::vector<Strong> stack = Nav(self)->children;
    // The root is never popped; a stack of fewer than two returns nil.
    if (stack.size() < 2) return nullptr;
    Strong top = stack.back();
    stack.pop_back();
    replaceStack(self, stack, animated);
    // The local strong references go when this returns, so an autoreleased retain keeps the popped
    // controller alive for the caller.
    return host::autorelease(host::retain(top));
}

id popToRoot(id self, SEL, bool animated) {
    std::vector<Strong> stack = Nav(self)->children;
    if (stack.size() < 2) return nullptr;
    // The popped controllers, in stack order, are returned as an array; with fewer than two on the
    // stack the result is nil.
    std::vector<Strong> popped(stack.begin() + 1, stack.end());
    replaceStack(self, {stack.front()}, animated);
    return makeArray(popped);
}

}  // namespace

void installViewControllers(Runtime& rt) {
    // UIViewController's lifecycle and containment hooks default to the no-ops above, and `_view`
    // exposes the view field as an ivar.
    ClassBuilder<ViewControllerObject>(rt, "UIViewController", "UIResponder")
        .method("initWithNibName:bundle:", &initWithNib)
        .method("view", &view)
        .method("setView:", &setView)
        .method("loadView", &loadView)
        .method("isViewLoaded", &isViewLoaded)
        .method("viewIfLoaded", &viewIfLoaded)
        .method("viewDidLoad", &nothing)
        .method("viewWillAppear:", &nothingWithFlag)
        .method("viewDidAppear:", &nothingWithFlag)
        .method("viewWillDisappear:", &nothingWithFlag)
        .method("viewDidDisappear:", &nothingWithFlag)
        .method("viewWillLayoutSubviews", &nothing)
        .method("viewDidLayoutSubviews", &nothing)
        .method("beginAppearanceTransition:animated:", &beginAppearance)
        .method("endAppearanceTransition", &endAppearance)
        .property<&ViewControllerObject::title>("title")
        .method("parentViewController", &parentViewController)
        .method("childViewControllers", &childViewControllers)
        .method("addChildViewController:", &addChild)
        .method("removeFromParentViewController", &removeFromParent)
        .method("willMoveToParentViewController:", &nothingWith)
        .method("didMoveToParentViewController:", &nothingWith)
        .method("navigationController", &navigationController)
        .method("nextResponder", &nextResponder)
        .method("navigationItem", &navigationItem)
        .method("presentViewController:animated:completion:", &present)
        .method("dismissViewControllerAnimated:completion:", &dismiss)
        .method("presentedViewController", &presentedViewController)
        .method("presentingViewController", &presentingViewController)
        .ivar<&ViewControllerObject::view>("_view");

    ClassBuilder<NavigationItemObject>(rt, "UINavigationItem", "NSObject")
        .property<&NavigationItemObject::title>("title")
        .readonly<&NavigationItemObject::hidesBackButton>("hidesBackButton")
        .method("setHidesBackButton:", &setHidesBackButton)
        .method("setHidesBackButton:animated:", &setHidesBackButtonAnimated);

    // A UIView subclass, so the bar is placed in the navigation view like any other subview;
    // `translucent` also has an `isTranslucent` getter.
    ClassBuilder<NavigationBarObject>(rt, "UINavigationBar", "UIView")
        .property<&NavigationBarObject::barStyle>("barStyle")
        .property<&NavigationBarObject::barTintColor>("barTintColor")
        .property<&NavigationBarObject::translucent>("translucent")
        .readonly<&NavigationBarObject::translucent>("isTranslucent");

    ClassBuilder<NavigationControllerObject>(rt, "UINavigationController", "UIViewController")
        .method("init", &initNavigation)
        .method("initWithRootViewController:", &initWithRoot)
        .method("loadView", &loadNavigationView)
        .readonly<&NavigationControllerObject::navigationBar>("navigationBar")
        .method("viewControllers", &viewControllers)
        .method("setViewControllers:", &setViewControllers)
        .method("setViewControllers:animated:", &setViewControllersAnimated)
        .method("topViewController", &topViewController)
        .method("visibleViewController", &topViewController)
        .method("pushViewController:animated:", &push)
        .method("popViewControllerAnimated:", &pop)
        .method("popToRootViewControllerAnimated:", &popToRoot)
        .ivar<&NavigationControllerObject::navigationBar>("_navigationBar");
}

}  // namespace sim

/*
 * Gives the toggle module class and the toggle view controller class their method bodies and
 * registers both with a runtime. The module creates one controller the first time it is asked and
 * keeps it strongly, and the controller points back at the module weakly. Changing the module's
 * selection calls refreshState, which reaches the controller; the controller then reads
 * isSelected, iconGlyph and selectedColor from the module and restyles its view. A tap sends
 * setSelected: with the opposite of what the controller last drew, so the look changes only
 * through that refresh.
 */
#include "sim/controlcenter/ControlCenterUIKit.h"

#include "common/Color.h"
#include "sim/uikit/Support.h"

#include <algorithm>

namespace sim {

namespace {

ToggleModuleObject* M(id self) { return static_cast<ToggleModuleObject*>(self); }
ToggleViewControllerObject* C(id self) { return static_cast<ToggleViewControllerObject*>(self); }

// --- CCUIToggleModule --------------------------------------------------------

id Module_contentViewController(id self, SEL) {
    ToggleModuleObject* m = M(self);
    // Built on the first request and kept for the module's lifetime, so later calls return the
    // same controller.
    if (!m->contentViewController) {
        id controller = send<id>(send<id>(host::lookUpClass("CCUIToggleViewController"), sel("alloc")), sel("init"));
        // The back-reference is weak because the module owns the controller, so the controller
        // never keeps its module alive.
        C(controller)->module = WeakRef(self);
        m->contentViewController = Strong::adopt(controller);
    }
    return m->contentViewController;
}

void Module_refreshState(id self, SEL) {
    // Going through contentViewController rather than the field builds the controller if none
    // exists yet, so refreshing a module that was never shown still creates its controller.
    send<void>(send<id>(self, sel("contentViewController")), sel("refreshState"));
}

bool Module_isSelected(id self, SEL) { return M(self)->selected; }

void Module_setSelected(id self, SEL, bool selected) {
    M(self)->selected = selected;
    // The flag is stored first so that the refresh reads the new value through isSelected.
    send<void>(self, sel("refreshState"));
}

// The base module supplies no glyph, so the controller's image view is given a null image.
id Module_iconGlyph(id, SEL) { return nullptr; }
id Module_selectedColor(id, SEL) { return color::rgba(0.0, 0.478, 1.0, 1.0); }

// --- CCUIToggleViewController --------------------------------------------------

id Controller_module(id self, SEL) { return C(self)->module.get(); }

id glyphView(id self) {
    ToggleViewControllerObject* c = C(self);
    // The glyph view is created and added to the controller's view only once, and later calls
    // reuse it.
    if (!c->glyphView) {
        c->glyphView = host::make("UIImageView");
        send<void>(send<id>(self, sel("view")), sel("addSubview:"), c->glyphView.get());
    }
    return c->glyphView;
}

// A round button with the glyph in its middle, whatever size the host gives it.
void layoutGlyph(id self) {
    id view = send<id>(self, sel("view"));
    CGSize size = send<CGRect>(view, sel("bounds")).size;
    // Worked example: bounds of 80 by 60 give a corner radius of 30 and a glyph side of 30 at (25,
    // 15), which centres the glyph.
    send<void>(send<id>(view, sel("layer")), sel("setCornerRadius:"), std::min(size.width, size.height) / 2);
    double side = std::min(size.width, size.height) / 2;
    send<void>(glyphView(self), sel("setFrame:"),
               CGRectMake((size.width - side) / 2, (size.height - side) / 2, side, side));
}

void Controller_viewDidLayoutSubviews(id self, SEL cmd) {
    // The superclass implementation runs before the glyph is placed.
    superSend("CCUIToggleViewController", self, cmd);
    layoutGlyph(self);
}

void Controller_refreshState(id self, SEL) {
    id module = Controller_module(self, nullptr);
    // A controller whose module has gone returns early and keeps its last look.
    if (!module) return;
    bool selected = send<bool>(module, sel("isSelected"));
    // Remembered so that buttonTapped: asks for the opposite of what is drawn, even if the
    // module's state has changed since.
    C(self)->selected = selected;
    layoutGlyph(self);
    id glyph = glyphView(self);
    send<void>(glyph, sel("setImage:"), send<id>(module, sel("iconGlyph")));
    send<void>(glyph, sel("setTintColor:"), selected ? color::whiteColor() : color::white(1.0, 0.9));
    // Only the selected state takes its colour from the module; the unselected background is fixed
    // here.
    id background = selected ? send<id>(module, sel("selectedColor")) : color::white(0.15, 0.45);
    send<void>(send<id>(self, sel("view")), sel("setBackgroundColor:"), background);
}

// A tap asks for the opposite of what the toggle shows.
void Controller_buttonTapped(id self, SEL, id) {
    // The controller does not restyle itself here; the module's setSelected: triggers the refresh
    // that does.
    send<void>(Controller_module(self, nullptr), sel("setSelected:"), !C(self)->selected);
}

}  // namespace

void installControlCenterUIKit(Runtime& rt) {
    // The readonly entries expose the controller's selected flag and glyph view as properties
    // without setters.
    ClassBuilder<ToggleModuleObject>(rt, "CCUIToggleModule", "NSObject")
        .method("contentViewController", &Module_contentViewController)
        .method("refreshState", &Module_refreshState)
        .method("isSelected", &Module_isSelected)
        .method("setSelected:", &Module_setSelected)
        .method("iconGlyph", &Module_iconGlyph)
        .method("selectedColor", &Module_selectedColor);
    ClassBuilder<ToggleViewControllerObject>(rt, "CCUIToggleViewController", "UIViewController")
        .method("module", &Controller_module)
        .method("refreshState", &Controller_refreshState)
        .method("buttonTapped:", &Controller_buttonTapped)
        .method("viewDidLayoutSubviews", &Controller_viewDidLayoutSubviews)
        .readonly<&ToggleViewControllerObject::selected>("selected")
        .readonly<&ToggleViewControllerObject::glyphView>("glyphView");
}

}  // namespace sim

#include "sim/controlcenter/ControlCenterUIKit.h"

#include "common/Color.h"
#include "sim/uikit/Support.h"

#include <algorithm>

namespace sim {

namespace {

// The view controller's module; the module owns the controller, so the
// reference back is not retained.
const char kModuleKey = 0;

ToggleModuleObject* M(id self) { return static_cast<ToggleModuleObject*>(self); }

// --- CCUIToggleModule --------------------------------------------------------

id Module_contentViewController(id self, SEL) {
    ToggleModuleObject* m = M(self);
    if (!m->contentViewController) {
        id controller = send<id>(send<id>(host::lookUpClass("CCUIToggleViewController"), sel("alloc")), sel("init"));
        host::setAssociated(controller, &kModuleKey, self, Association::Assign);
        m->contentViewController = Strong::adopt(controller);
    }
    return m->contentViewController;
}

void Module_refreshState(id self, SEL) {
    send<void>(send<id>(self, sel("contentViewController")), sel("refreshState"));
}

bool Module_isSelected(id self, SEL) { return M(self)->selected; }

void Module_setSelected(id self, SEL, bool selected) {
    M(self)->selected = selected;
    send<void>(self, sel("refreshState"));
}

id Module_iconGlyph(id, SEL) { return nullptr; }
id Module_selectedColor(id, SEL) { return color::rgba(0.0, 0.478, 1.0, 1.0); }

// --- CCUIToggleViewController --------------------------------------------------

id Controller_module(id self, SEL) { return host::associated(self, &kModuleKey); }

// The glyph's image view, made with the first refresh.
id glyphView(id self) {
    if (id glyph = send<id>(self, sel("glyphView"))) return glyph;
    id glyph = host::make("UIImageView");
    send<void>(send<id>(self, sel("view")), sel("addSubview:"), glyph);
    send<void>(self, sel("setGlyphView:"), glyph);
    return glyph;
}

// A round button with the glyph in its middle, whatever size the host gives it.
void layoutGlyph(id self) {
    id view = send<id>(self, sel("view"));
    CGSize size = send<CGRect>(view, sel("bounds")).size;
    send<void>(send<id>(view, sel("layer")), sel("setCornerRadius:"), std::min(size.width, size.height) / 2);
    double side = std::min(size.width, size.height) / 2;
    send<void>(glyphView(self), sel("setFrame:"),
               CGRectMake((size.width - side) / 2, (size.height - side) / 2, side, side));
}

void Controller_viewDidLayoutSubviews(id self, SEL cmd) {
    superSend("CCUIToggleViewController", self, cmd);
    layoutGlyph(self);
}

void Controller_refreshState(id self, SEL) {
    id module = Controller_module(self, nullptr);
    if (!module) return;
    bool selected = send<bool>(module, sel("isSelected"));
    send<void>(self, sel("setSelected:"), selected);
    layoutGlyph(self);
    id glyph = glyphView(self);
    send<void>(glyph, sel("setImage:"), send<id>(module, sel("iconGlyph")));
    send<void>(glyph, sel("setTintColor:"), selected ? color::whiteColor() : color::white(1.0, 0.9));
    id background = selected ? send<id>(module, sel("selectedColor")) : color::white(0.15, 0.45);
    send<void>(send<id>(self, sel("view")), sel("setBackgroundColor:"), background);
}

// A tap asks for the opposite of what the toggle shows.
void Controller_buttonTapped(id self, SEL, id) {
    bool shown = send<bool>(self, sel("selected"));
    send<void>(Controller_module(self, nullptr), sel("setSelected:"), !shown);
}

}  // namespace

void installControlCenterUIKit(Runtime& rt) {
    ClassBuilder<ToggleModuleObject>(rt, "CCUIToggleModule", "NSObject")
        .method("contentViewController", &Module_contentViewController)
        .method("refreshState", &Module_refreshState)
        .method("isSelected", &Module_isSelected)
        .method("setSelected:", &Module_setSelected)
        .method("iconGlyph", &Module_iconGlyph)
        .method("selectedColor", &Module_selectedColor);
    ClassBuilder<>(rt, "CCUIToggleViewController", "UIViewController")
        .method("module", &Controller_module)
        .method("refreshState", &Controller_refreshState)
        .method("buttonTapped:", &Controller_buttonTapped)
        .method("viewDidLayoutSubviews", &Controller_viewDidLayoutSubviews)
        .scalarProperty<bool>("selected")
        .objectProperty("glyphView");
}

}  // namespace sim

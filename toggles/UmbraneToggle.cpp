#include "toggles/UmbraneToggle.h"

#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Hooks.h"
#include "common/Host.h"
#include "toggles/DarkModeSetting.h"

namespace toggles {

namespace {

// The state the module last read, module-wide: the next tap switches away
// from it.
struct ModuleState : host::SlotBase {
    bool darkModeEnabled = false;
};

ModuleState& state() { return host::processState<ModuleState>(); }

id Module_iconGlyph(id self, SEL) {
    id bundle = send<id>(host::lookUpClass("NSBundle"), sel("bundleForClass:"), host::classOf(self));
    return send<id>(host::lookUpClass("UIImage"), sel("imageNamed:inBundle:compatibleWithTraitCollection:"),
                    ns::string("Icon"), bundle, nullptr);
}

id Module_selectedColor(id, SEL) { return color::rgba(0.345, 0.337, 0.839, 1.0); }

bool Module_isSelected(id, SEL) {
    state().darkModeEnabled = darkModeSetting();
    return state().darkModeEnabled;
}

// Switches away from the state last read. The controller is looked up at
// each tap: before SpringBoard has finished launching there is none, and the
// message goes nowhere. Input stays blocked until the module has re-read the
// state, so a quick second touch cannot switch back on a stale state.
void Module_setSelected(id self, SEL, bool) {
    const bool wasOn = state().darkModeEnabled;
    id controller = send<id>(host::lookUpClass("UmbraneSystemController"), sel("sharedInstance"));
    send<void>(controller, sel(wasOn ? "disableDarkMode" : "enableDarkMode"));

    id view = send<id>(send<id>(self, sel("contentViewController")), sel("view"));
    send<void>(view, sel("setUserInteractionEnabled:"), false);
    // Both are kept alive until the block has run.
    host::retain(self);
    host::retain(view);
    host::runLater(kRefreshDelay, [self, view] {
        send<void>(self, sel("refreshState"));
        send<void>(view, sel("setUserInteractionEnabled:"), true);
        host::release(view);
        host::release(self);
    });
}

}  // namespace

void loadUmbraneToggle() {
    Class base = host::lookUpClass("CCUIToggleModule");
    if (!base) return;
    Class cls = host::createSubclass(base, "CTXTestModule");
    if (!cls) return;
    hooks::Group()
        .add<&Module_iconGlyph>(cls, "iconGlyph")
        .add<&Module_selectedColor>(cls, "selectedColor")
        .add<&Module_isSelected>(cls, "isSelected")
        .add<&Module_setSelected>(cls, "setSelected:");
    host::registerClass(cls);
}

}  // namespace toggles

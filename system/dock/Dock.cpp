// The dock's background takes the host's dark style while dark mode is on;
// the floating dock's platter is rounded and shows a dark substitute backdrop
// in place of its own background.
#include "common/ChangeListener.h"
#include "common/Host.h"
#include "system/Settings.h"
#include "system/SubstituteBackdrop.h"
#include "system/ViewHelpers.h"
#include "system/dock/HomeScreenParts.h"

namespace umbranexi::dock {

namespace {

using namespace views;

// Passed unchanged to the background view's setStyle:. Layout passes and the enable handler apply
// the dark one, and only the disable handler applies the light one, so a light layout pass leaves
// the host's own style in place.
constexpr long kDarkDockStyle = 14;
constexpr long kLightDockStyle = 12;
constexpr double kFloatingDockCornerRadius = 21;

// --- dock ----------------------------------------------------------------------

void setDockStyle(id dock, long style) {
    // Resolved once per process. The call is skipped when the dock has no _backgroundView or that
    // view does not answer setStyle:, so a host view without them is left as it is.
    static SEL setStyle = sel("setStyle:");
    id background = host::ivar(dock, "_backgroundView");
    if (background && host::respondsTo(background, setStyle)) send<void>(background, setStyle, style);
}

// The host lays out first, so the dark style set afterwards is the one that stays. Listener
// registration is requested on every pass while enableDock is on.
void DockView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&DockView_layoutSubviews>(self, cmd);
    if (!settings().enableDock) return;
    if (dark()) setDockStyle(self, kDarkDockStyle);
    listener::registerNotificationListener(self);
}

void DockView_enableNotification(id self, SEL, id) { setDockStyle(self, kDarkDockStyle); }
void DockView_disableNotification(id self, SEL, id) { setDockStyle(self, kLightDockStyle); }

// --- floating dock ---------------------------------------------------------------

void roundPlatter(id platter) {
    static SEL layer = sel("layer"), setRadius = sel("setCornerRadius:"), clip = sel("setClipsToBounds:");
    send<void>(send<id>(platter, layer), setRadius, kFloatingDockCornerRadius);
    send<void>(platter, clip, true);
}

void showSubstitute(id platter, bool dark) {
    setHidden(substituteOf(platter), !dark);
    setHidden(host::ivar(platter, "_backgroundView"), dark);
}

void FloatingDockPlatter_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&FloatingDockPlatter_layoutSubviews>(self, cmd);
    if (!settings().enableDock) return;
    roundPlatter(self);
    // The substitute is created on the first pass that finds none, and the same check guards
    // observing the two switches. It goes to the back so the platter's content draws over it, and
    // it starts hidden until a dark pass or the enable handler shows it.
    if (!substituteOf(self)) {
        listener::observe(self, {listener::kEnable, listener::kDisable});
        id substitute = makeSubstituteBackdrop(self);
        send<void>(self, sel("addSubview:"), substitute);
        send<void>(self, sel("sendSubviewToBack:"), substitute);
        setHidden(substitute, true);
    }
    if (dark()) showSubstitute(self, true);
}

// Every frame the host gives the platter keeps it rounded.
void FloatingDockPlatter_setFrame(id self, SEL cmd, CGRect frame) {
    // Rounded before the host applies the frame, so a resize between layout passes still ends
    // clipped at radius 21.
    roundPlatter(self);
    hooks::previous<&FloatingDockPlatter_setFrame>(self, cmd, frame);
}

void FloatingDockPlatter_enableNotification(id self, SEL, id) { showSubstitute(self, true); }
void FloatingDockPlatter_disableNotification(id self, SEL, id) { showSubstitute(self, false); }

}  // namespace

// layoutSubviews and setFrame: replace the host's methods and chain to them, the notification
// handlers are added as new methods, and substitutedBackdropView is added as an object property.
void installDock(hooks::Group& group) {
    group.hook<&DockView_layoutSubviews>("SBDockView", "layoutSubviews")
        .add<&DockView_enableNotification>("SBDockView", "enableNotification:")
        .add<&DockView_disableNotification>("SBDockView", "disableNotification:")
        .hook<&FloatingDockPlatter_layoutSubviews>("SBFloatingDockPlatterView", "layoutSubviews")
        .hook<&FloatingDockPlatter_setFrame>("SBFloatingDockPlatterView", "setFrame:")
        .add<&FloatingDockPlatter_enableNotification>("SBFloatingDockPlatterView", "enableNotification:")
        .add<&FloatingDockPlatter_disableNotification>("SBFloatingDockPlatterView", "disableNotification:")
        .objectProperty("SBFloatingDockPlatterView", "substitutedBackdropView");
}

}  // namespace umbranexi::dock

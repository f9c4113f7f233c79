/*
 * Declares SpringBoard's action-menu and remote-alert classes from a table, then adds two methods.
 * SBUIActionView's _setupSubviews fills in its glyph and legibility subviews, and
 * SBUIActionViewLabel's mt_applyVibrantStyling: does nothing. installActionMenus must declare the
 * classes before it looks them up, or the lookups would find nothing to add the methods to.
 */
#include "sim/alerts/ActionMenus.h"

#include "common/Color.h"
#include "sim/uikit/PrivateClasses.h"
#include "sim/uikit/Support.h"

namespace sim {

namespace {

const PrivateClass kClasses[] = {
    {"SBUIActionPlatterViewController", "UIViewController"},
    {"SBUIActionView", "UIView", {"_imageView", "_legibilityTreatedImageView", "_legibilityTreatedTitleLabel"}, {},
     {"highlighted"}},
    {"SBUIActionKeylineView", "UIView"},
    {"SBUIActionViewLabel", "UIView", {"_label"}},
    {"_SBRemoteAlertHostViewController", "UIViewController", {}, {"serviceClassName"}},
    {"_SBRemoteAlertContentHostViewController", "UIViewController", {}, {"serviceBundleIdentifier"}},
};

// Makes an instance of className, adds it as a subview of parent and returns it so the caller can
// store it in an instance variable.
id addSubview(id parent, const char* className) {
    id child = host::make(className);
    send<void>(parent, sel("addSubview:"), child);
    return child;
}

// Builds the row's glyph (tinted through its layer's multiply colour, like the
// host's symbol images) and the legibility copies, unless already there.
void setupSubviews(id self, SEL) {
    // Each instance variable is checked on its own, so a second call adds no views, and a view
    // with only some set gets just the missing ones.
    if (!host::ivar(self, "_imageView")) {
        id imageView = addSubview(self, "UIImageView");
        send<void>(imageView, sel("setImage:"), send<id>(host::lookUpClass("UIImage"), sel("imageNamed:"),
                                                         makeString("action")));
        id layer = send<id>(imageView, sel("layer"));
        send<void>(layer, sel("setContentsMultiplyColor:"), color::cgColor(color::black()));
        host::setIvar(self, "_imageView", imageView);
    }
    if (!host::ivar(self, "_legibilityTreatedImageView"))
        host::setIvar(self, "_legibilityTreatedImageView", addSubview(self, "UIImageView"));
    if (!host::ivar(self, "_legibilityTreatedTitleLabel"))
        host::setIvar(self, "_legibilityTreatedTitleLabel", addSubview(self, "UILabel"));
}

// Takes the argument and leaves the label's look unchanged.
void applyVibrantStyling(id, SEL, id) {}

}  // namespace

// The table is declared first; the two lookUp calls below depend on those classes existing.
void installActionMenus(Runtime& rt) {
    declare(rt, kClasses);
    Class action = rt.lookUp("SBUIActionView");
    rt.addMethod(action, sel("_setupSubviews"), reinterpret_cast<IMP>(&setupSubviews),
                 encoding::ofFunction(&setupSubviews));
    Class label = rt.lookUp("SBUIActionViewLabel");
    rt.addMethod(label, sel("mt_applyVibrantStyling:"), reinterpret_cast<IMP>(&applyVibrantStyling),
                 encoding::ofFunction(&applyVibrantStyling));
}

}  // namespace sim

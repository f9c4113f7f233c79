/*
 * Declares the add-on's HSK classes from a table, each with its superclass and its listed instance
 * variables and properties. livesWithControlCentreAddOn says where they belong: both the device's
 * add-on flag and living in SpringBoard must hold. installControlCentreAddOn only declares the
 * classes and adds no methods.
 */
#include "sim/addons/ControlCentreAddOn.h"

#include "sim/springboard/SpringBoard.h"
#include "sim/uikit/PrivateClasses.h"

namespace sim {

namespace {

const PrivateClass kAddOnClasses[] = {
    {"HSKCompactMediaViewController", "UIViewController", {}, {"artworkView"}},
    {"HSKCardBackdropView", "UIView", {}, {"backdropView"}},
    {"HSKSettingsCardViewController", "UIViewController", {}, {"whiteOverlayView"}},
    {"HSKControlCenterPage", "UIViewController", {}, {"whiteOverlayView"}},
    {"HSKButtonView", "UIView", {}, {"imageView"}},
    {"HSKDualSlidersViewController", "UIViewController", {}, {"switchButton"}},
    {"HSKSplitButtonView", "UIView", {}, {"imageView", "labelView"}},
    {"HSKSliderView", "UIView", {"_maxTrackClipView", "_maxValueImageView", "_minValueImageView"}},
};

}  // namespace

bool livesWithControlCentreAddOn(const Device& device, const Identity& identity) {
    return device.hasAddOn(kControlCentreAddOn) && livesInSpringBoard(device, identity);
}

void installControlCentreAddOn(Runtime& rt) { declare(rt, kAddOnClasses); }

}  // namespace sim

/*
 * Declares SpringBoard's notification and widget classes, and those of two add-ons, from tables of
 * names, superclasses, instance variables and properties. It then adds stub or small methods
 * through ClassBuilder or rt.addMethod. Each installer pairs with a livesWith predicate that picks
 * the processes needing it: notification and widget views for SpringBoard and widget extensions,
 * grouping for those same processes when the add-on is present, and StackXI for SpringBoard only
 * with its add-on. Most added methods ignore their arguments and return fixed or freshly made
 * objects.
 */
#include "sim/springboard/NotificationViews.h"

#include "common/Color.h"
#include "sim/runtime/ClassBuilder.h"
#include "sim/uikit/PrivateClasses.h"
#include "sim/uikit/Support.h"

namespace sim {

namespace {

// In declaration order: a superclass comes before its subclasses. Classes the
// scenes already declared keep their declaration.
const PrivateClass kNotificationClasses[] = {
    {"SBFView", "UIView"},
    {"MTPlatterView", "UIView", {"_mainOverlayView"}, {"backgroundView"}},
    {"MTTitledPlatterView", "MTPlatterView", {"_headerContentView", "_headerOverlayView"}},
    {"NCShortLookView", "MTTitledPlatterView"},
    {"NCNotificationShortLookView", "NCShortLookView", {"_notificationContentView"}},
    {"MTPlatterHeaderContentView", "UIView", {"_titleLabel", "_utilityButton", "_dateLabel", "_iconButtons"}},
    {"PLPlatterHeaderContentView", "UIView", {"_titleLabel", "_utilityButton"}},
    {"PLExpandedPlatterHeaderContentView", "PLPlatterHeaderContentView"},
    {"PLPlatterView", "UIView", {"_backgroundView", "_mainOverlayView"}},
    {"PLExpandedPlatterView", "UIView", {"_actionsBackgroundView"}},
    {"PLInterfaceActionGroupView", "UIView", {}, {"actions"}},
    {"NCNotificationContentView", "UIView", {"_primaryLabel", "_primarySubtitleLabel", "_secondaryTextView"}},
    {"NCNotificationLongLookView", "UIView",
     {"_topRubberbandingView", "_headerContentView", "_notificationContentView", "_actionsBackgroundView"}},
    {"NCNotificationListCellActionButton", "UIView", {"_titleLabel"}, {"backgroundView", "backgroundOverlayView"}},
    {"NCToggleControl", "UIControl", {"_backgroundMaterialView", "_overlayMaterialView", "_glyphView", "_titleLabel"}},
    {"PLGlyphControl", "UIControl", {"_backgroundMaterialView", "_glyphView"}},
    {"NCNotificationListClearButton", "UIControl", {"_xImageView", "_circleMaterialView", "_glyphImageViews"}},
    {"NCNotificationClearAllView", "UIView", {"_clearAllLabel"}},
    {"NCNotificationManagementView", "UIView", {"_titleLabel", "_subtitleLabel", "_explanation"}},
    {"SBDashBoardAdjunctItemView", "UIView", {"_mainOverlayView"}, {"backgroundView"}},
    {"BSUIDefaultDateLabel", "UILabel"},
    {"BSUIRelativeDateLabel", "BSUIDefaultDateLabel"},
};

// WGWidgetPlatterView's superclass, MTTitledPlatterView, is declared in kNotificationClasses
// above.
const PrivateClass kWidgetClasses[] = {
    {"WGWidgetPlatterView", "MTTitledPlatterView", {"_contentView"}},
    {"WGShortLookStyleButton", "UIView", {"_backgroundView", "_titleLabel"}},
    {"SPUIHeaderBlurView", "UIVisualEffectView"},
    {"WGWidgetListEditViewController", "UIViewController", {"_tableViewController"}},
    {"WGWidgetListEditViewTableViewCell", "UITableViewCell", {"_textLabel"}},
    {"WGWidgetListEditViewTableHeaderView", "UIView", {"_headlineLabel", "_explanationLabel"}},
    {"FTTableViewCell", "UITableViewCell"},
    {"SearchUITableViewCell", "UITableViewCell"},
    {"MTVibrantStyling", "NSObject"},
    {"MTVibrantWidgetPrimaryDarkStyling", "MTVibrantStyling"},
    {"MTVibrantWidgetSecondaryDarkStyling", "MTVibrantStyling"},
};

// Always true, so every notification options object reports a dark appearance.
bool prefersDarkAppearance(id, SEL) { return true; }

// Makes a new plain UIView on each call; the controller argument is ignored.
id customCellBackground(id, SEL, id) { return host::make("UIView"); }

// Snapshot handling: the host puts the cached picture in `_snapshotView`.
void insertSnapshot(id, SEL) {}
// Loading from disk and inserting do nothing; only _setSnapshotView: stores anything.
void loadSnapshot(id, SEL, id) {}
void setSnapshotView(id self, SEL, id view) { host::setIvar(self, "_snapshotView", view); }

// Both widget vibrancy class methods share this and return a plain UIVibrancyEffect.
id vibrancyEffect(id, SEL) { return host::make("UIVibrancyEffect"); }

// Does not call an initializer; it only stores the styling and returns self.
id initWithVibrantStyling(id self, SEL, id styling) {
    host::setIvar(self, "_vibrantStyling", styling);
    return self;
}

// Labels of MaterialKit hosts take vibrant styling and a plain colour setter.
void applyVibrantStyling(id, SEL, id) {}
// setColor: simply forwards to setTextColor:.
void setLabelColor(id self, SEL, id colour) { send<void>(self, sel("setTextColor:"), colour); }

// The expand button rounds itself with a mask layer, made once, on every
// layout pass; its background material and title lie under that mask.
void configureButtonMask(id self, SEL) {
    // The selectors are looked up once, on the first call, and kept in statics.
    static SEL layerSel = sel("layer"), maskSel = sel("mask"), setMask = sel("setMask:"), bounds = sel("bounds"),
               setFrame = sel("setFrame:"), setRadius = sel("setCornerRadius:"), setColour = sel("setBackgroundColor:");
    id layer = send<id>(self, layerSel);
    id mask = send<id>(layer, maskSel);
    // The mask is made only on the first pass; later passes reuse it and only resize it. Its
    // opaque black fill shows everything inside the rounded area.
    if (!mask) {
        mask = host::make("CALayer");
        send<void>(mask, setColour, send<id>(color::black(), sel("CGColor")));
        send<void>(layer, setMask, mask);
    }
    CGRect frame = send<CGRect>(self, bounds);
    send<void>(mask, setFrame, frame);
    // The radius is a fixed 8, whatever the height.
    send<void>(mask, setRadius, 8.0);
}

void buttonLayoutSubviews(id self, SEL cmd) {
    // The superclass layout runs first, so the bounds read for the mask are the ones just laid
    // out.
    superSend<void>("WGShortLookStyleButton", self, cmd);
    static SEL configure = sel("_configureMaskIfNecessary");
    send<void>(self, configure);
}

void addBlurEffect(id self, SEL) {
    // Each view is filled only when missing, so repeated calls keep the existing backdrop and
    // overlay.
    if (!send<id>(self, sel("backdropView"))) send<void>(self, sel("setBackdropView:"), host::make("_UIBackdropView"));
    if (!send<id>(self, sel("overlayView"))) send<void>(self, sel("setOverlayView:"), host::make("UIView"));
}

}  // namespace

bool livesWithNotificationCentre(const Device&, const Identity& identity) {
    // SpringBoard itself, or any process whose identity names the widget extension point.
    return identity.bundleIdentifier == "com.apple.springboard" ||
           identity.extensionPoint == "com.apple.widget-extension";
}

void installNotificationViews(Runtime& rt) {
    declare(rt, kNotificationClasses);
    ClassBuilder<>(rt, "NCNotificationOptions", "NSObject").method("prefersDarkAppearance", &prefersDarkAppearance);
    ClassBuilder<>(rt, "SBDashBoardNotificationListViewController", "UIViewController")
        .method("customCellBackgroundViewForNotificationListViewController:", &customCellBackground);
}

void installWidgetViews(Runtime& rt) {
    declare(rt, kWidgetClasses);
    // The methods are added only if the class exists after declare. Each encoding is derived from
    // the function's own signature.
    if (Class button = rt.lookUp("WGShortLookStyleButton")) {
        rt.addMethod(button, sel("_configureMaskIfNecessary"), reinterpret_cast<IMP>(&configureButtonMask),
                     encoding::ofFunction(&configureButtonMask));
        rt.addMethod(button, sel("layoutSubviews"), reinterpret_cast<IMP>(&buttonLayoutSubviews),
                     encoding::ofFunction(&buttonLayoutSubviews));
    }
    ClassBuilder<>(rt, "WGWidgetHostingViewController", "UIViewController")
        .ivar("_snapshotView")
        .objectProperty("widgetIdentifier")
        .method("_insertSnapshotViewIfAppropriate", &insertSnapshot)
        .method("_loadSnapshotViewFromDiskIfNecessary:", &loadSnapshot)
        .method("_setSnapshotView:", &setSnapshotView);
    ClassBuilder<>(rt, "_MTVibrantStylingVibrancyEffect", "UIVibrancyEffect")
        .ivar("_vibrantStyling")
        .method("initWithVibrantStyling:", &initWithVibrantStyling);
    // With no superclass given, these builders add methods to the process's UIVibrancyEffect and
    // UILabel.
    ClassBuilder<>(rt, "UIVibrancyEffect", nullptr)
        .classMethod("widgetPrimaryVibrancyEffect", &vibrancyEffect)
        .classMethod("widgetSecondaryVibrancyEffect", &vibrancyEffect);
    ClassBuilder<>(rt, "UILabel", nullptr)
        .method("mt_applyVibrantStyling:", &applyVibrantStyling)
        .method("setColor:", &setLabelColor);
}

bool livesWithNotificationGrouping(const Device& device, const Identity& identity) {
    // Both must hold: the add-on is installed and the process is one that gets the notification
    // views.
    return device.hasAddOn("NotificationGrouping") && livesWithNotificationCentre(device, identity);
}

void installNotificationGrouping(Runtime& rt) {
    // Two classes declared directly, with no table.
    declare(rt, "ITXNCGroupFooterView", "UIView", {}, {"middleLabel"});
    declare(rt, "ITXNCGroupBackgroundView", "UIView", {}, {"backdropView"});
}

bool livesWithStackXI(const Device& device, const Identity& identity) {
    // Unlike grouping, this reaches SpringBoard only, never widget extensions.
    return device.hasAddOn("StackXI") && identity.bundleIdentifier == "com.apple.springboard";
}

void installStackXI(Runtime& rt) {
    ClassBuilder<>(rt, "SXIButton", "UIButton")
        .objectProperty("backdropView")
        .objectProperty("overlayView")
        .method("addBlurEffect", &addBlurEffect);
}

}  // namespace sim

/*
 * Declares SpringBoard's private view classes from one table: each row gives a class, its
 * superclass, bare instance variables, stored object properties and stored long properties, and
 * installSpringBoardViews builds one class per row in table order. A row is skipped when its class
 * already exists or its superclass is not yet declared, so a subclass must come after its
 * superclass or it is silently not made. SBWallpaperEffectView is built on its own because it
 * carries a style field and a setter with behaviour.
 */
#include "sim/springboard/SpringBoardViews.h"

#include "common/Color.h"
#include "sim/runtime/ClassBuilder.h"
#include "sim/uikit/View.h"

#include <initializer_list>

namespace sim {

namespace {

// One class to declare; any of the three lists may be empty, and each entry becomes one member of
// the built class.
struct Row {
    const char* name;
    const char* superclass;
    std::initializer_list<const char*> ivars;       // instance variables ("_titleLabel")
    std::initializer_list<const char*> properties;  // stored object properties, also ivars "_name"
    std::initializer_list<const char*> numbers;     // stored long properties ("style")
};

// The wallpaper seen through a material its style names: the dock's light
// one (12) and the dark one (14); other styles leave the background alone.
struct WallpaperEffectObject : ViewObject {
    // The last value given to setStyle:, read back through the readonly `style` property; the
    // starting 0 sets no background.
    long style = 0;
};

// Stores the style first, then sets a translucent background only for 12 or 14; going from 12 to
// any other style keeps the background that 12 set.
void WallpaperEffect_setStyle(id self, SEL, long style) {
    static_cast<WallpaperEffectObject*>(self)->style = style;
    static SEL setBackground = sel("setBackgroundColor:");
    if (style == 12) send<void>(self, setBackground, color::white(1, 0.3));
    if (style == 14) send<void>(self, setBackground, color::rgba(0.08, 0.08, 0.1, 0.6));
}

// In declaration order: a superclass comes before its subclasses.
const Row kRows[] = {
    // Lock screen and notifications.
    {"SBFView", "UIView", {}, {}, {}},
    {"SBDashBoardView", "SBFView", {}, {}, {}},
    {"SBFLockScreenDateView", "UIView", {"_timeLabel", "_dateSubtitleView"}, {}, {}},
    {"MTPlatterView", "UIView", {"_mainOverlayView"}, {"backgroundView"}, {}},
    {"MTTitledPlatterView", "MTPlatterView", {"_headerContentView", "_headerOverlayView"}, {}, {}},
    {"NCShortLookView", "MTTitledPlatterView", {}, {}, {}},
    {"NCNotificationShortLookView", "NCShortLookView", {"_notificationContentView"}, {}, {}},
    {"MTPlatterHeaderContentView", "UIView", {"_titleLabel", "_utilityButton", "_dateLabel", "_iconButtons"}, {}, {}},
    {"NCNotificationContentView", "UIView", {"_primaryLabel", "_primarySubtitleLabel", "_secondaryTextView"}, {}, {}},
    {"NCNotificationLongLookView", "UIView",
     {"_topRubberbandingView", "_headerContentView", "_notificationContentView", "_actionsBackgroundView"}, {}, {}},
    {"NCNotificationListCellActionButton", "UIView", {"_titleLabel"}, {"backgroundView", "backgroundOverlayView"}, {}},
    {"SBDashBoardAdjunctItemView", "UIView", {"_mainOverlayView"}, {"backgroundView"}, {}},
    {"MediaControlsHeaderView", "UIView", {"_primaryLabel", "_secondaryLabel"}, {"artworkView", "placeholderArtworkView"},
     {}},
    {"MediaControlsVolumeContainerView", "UIView", {}, {"volumeSlider"}, {}},
    {"MediaControlsVolumeSlider", "UIView", {}, {"thumbView"}, {}},
    // Today view widgets.
    {"WGWidgetPlatterView", "MTTitledPlatterView", {"_contentView"}, {}, {}},
    {"WGShortLookStyleButton", "UIView", {"_backgroundView", "_titleLabel"}, {}, {}},
    // Home screen.
    {"SBIconListView", "UIView", {}, {}, {}},
    {"SBRootFolderView", "SBFView", {"_dockView", "_pageControl"}, {}, {}},
    {"SBIconView", "UIView", {"_iconImageView", "_labelView"}, {}, {}},
    {"SBIconImageView", "UIView", {}, {}, {}},
    {"SBFolderIconImageView", "SBIconImageView", {"_backgroundView"}, {}, {}},
    {"SBFolderIconBackgroundView", "UIView", {}, {}, {}},
    {"SBIconListPageControl", "UIView", {}, {}, {"numberOfPages", "currentPage"}},
    {"SBDockView", "UIView", {"_backgroundView", "_iconListView"}, {}, {}},
    {"SBFloatingDockPlatterView", "UIView", {"_backgroundView"}, {}, {}},
    {"SBFolderView", "UIView", {"_titleTextField", "_scrollView"}, {}, {}},
    {"SBFolderBackgroundView", "UIView", {"_tintView"}, {}, {}},
    {"SBFloatyFolderView", "SBFolderView", {"_backgroundView"}, {}, {}},
    // Control Center.
    {"CCUIModularControlCenterView", "UIView", {}, {}, {}},
    {"CCUIContentModuleContainerView", "UIView", {"_moduleMaterialView", "_contentView"}, {}, {}},
    {"CCUIModuleCollectionView", "UIView", {}, {}, {}},
};

}  // namespace

void installSpringBoardViews(Runtime& rt) {
    for (const Row& row : kRows) {
        // The first check keeps a fuller class a framework already declared; the second skips a
        // row whose superclass is absent, e.g. SBDashBoardView is made only when SBFView exists by
        // now.
        if (rt.lookUp(row.name) || !rt.lookUp(row.superclass)) continue;
        ClassBuilder<> b(rt, row.name, row.superclass);
        // Ivars get storage only, objectProperty adds accessors backed by an "_name" ivar, and
        // scalarProperty<long> gives numeric accessors such as numberOfPages and currentPage.
        for (const char* ivar : row.ivars) b.ivar(ivar);
        for (const char* property : row.properties) b.objectProperty(property);
        for (const char* number : row.numbers) b.scalarProperty<long>(number);
    }
    // Only the existing-class check applies here; the UIView superclass is not looked up first.
    if (!rt.lookUp("SBWallpaperEffectView"))
        ClassBuilder<WallpaperEffectObject>(rt, "SBWallpaperEffectView", "UIView")
            .readonly<&WallpaperEffectObject::style>("style")
            .method("setStyle:", &WallpaperEffect_setStyle);
}

}  // namespace sim

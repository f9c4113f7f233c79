// The applications whose themed classes need only a superclass, instance
// variables and stored properties: Wallet, Photos, Maps, Mail, TV, News,
// Shortcuts, Health, Safari's completion list, Settings' panes and the
// package manager.
#include "sim/apps/StockApps.h"

#include "sim/uikit/PrivateClasses.h"

namespace sim::apps {

namespace {

// Each entry gives a class name and its superclass, then the instance variables it keeps; here the
// controller keeps _footerBackground and the welcome view keeps _backgroundView.
const PrivateClass kWalletClasses[] = {
    {"PKPassGroupsViewController", "UIViewController", {"_footerBackground"}},
    {"PKWelcomeView", "UIView", {"_backgroundView"}},
};

// The section header keeps its backdrop in the _backdropView instance variable; the other two
// classes need only a superclass.
const PrivateClass kPhotosClasses[] = {
    {"PXRoundedCornerOverlayView", "UIView"},
    {"PUPhotosSectionHeaderView", "UIView", {"_backdropView"}},
    {"PUPhotosSharingSelectionView", "UIView"},
};

const PrivateClass kMapsClasses[] = {{"MKBasicMapView", "UIView"}};

const PrivateClass kMailClasses[] = {{"MFComposeTextContentView", "UITextView"}};

const PrivateClass kTVClasses[] = {{"_TVOrganizerView", "UIView"}};

// The fourth field lists stored properties, not instance variables, so the search header answers
// backgroundView through a property.
const PrivateClass kNewsClasses[] = {
    {"FRAsyncTextLabel", "UIView"},
    {"FRCollectionBackgroundReusableView", "UIView"},
    {"FRSearchResultsSectionHeaderView", "UIView", {}, {"backgroundView"}},
};

// The title button stores subtitleLabel as a property; the editor and module views are bare
// subclasses of UIView.
const PrivateClass kShortcutsClasses[] = {
    {"WFModuleTitleButton", "UIButton", {}, {"subtitleLabel"}},
    {"WFTextTokenEditorView", "UIView"},
    {"WFModuleView", "UIView"},
};

const PrivateClass kHealthClasses[] = {
    {"_WDMonthTitleView", "UIView"},
    {"WDMonthWeekView", "UIView"},
};

const PrivateClass kSafariClasses[] = {{"TopHitCompletionView", "UIView"}};

// The wallpaper button keeps backdropView as a stored property; the pane, passcode and PIN views
// need only their superclass.
const PrivateClass kSettingsPanesClasses[] = {
    {"PSListContainerView", "UIView"},
    {"PSPasscodeField", "UIView"},
    {"PSBulletedPINView", "UIView"},
    {"PLWallpaperButton", "UIButton", {}, {"backdropView"}},
};

// The package manager's controllers and views are placed in its process by livesInPackages.
const PrivateClass kPackagesClasses[] = {
    {"NewsViewController", "UIViewController"},
    {"FeaturedViewController", "UIViewController"},
    {"FeaturedPackageView", "UIView"},
    {"DepictionMarkdownView", "UIView"},
    {"_CellStaticView", "UIView"},
};

}  // namespace

// Each installer only declares its table; which processes run it is decided by the predicate that
// addStockApplications pairs with it.
void installWallet(Runtime& rt) { declare(rt, kWalletClasses); }
void installPhotos(Runtime& rt) { declare(rt, kPhotosClasses); }
void installMaps(Runtime& rt) { declare(rt, kMapsClasses); }
void installMail(Runtime& rt) { declare(rt, kMailClasses); }
void installTV(Runtime& rt) { declare(rt, kTVClasses); }
void installNews(Runtime& rt) { declare(rt, kNewsClasses); }
void installShortcuts(Runtime& rt) { declare(rt, kShortcutsClasses); }
void installHealth(Runtime& rt) { declare(rt, kHealthClasses); }
// Registered as "Safari completions" and placed by livesInSafari.
void installSafariCompletion(Runtime& rt) { declare(rt, kSafariClasses); }
void installSettingsPanes(Runtime& rt) { declare(rt, kSettingsPanesClasses); }
void installPackageViews(Runtime& rt) { declare(rt, kPackagesClasses); }

}  // namespace sim::apps

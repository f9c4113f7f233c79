/*
 * Lays out the two hook groups the startup routine chooses between as constant tables of class
 * name and install function, and walks the chosen table into one hooks::Group. Startup takes
 * mainGroupRows() or messagesGroupRows() by the bundle it finds and hands the span to installRows.
 * installRows calls each row's install function with that same group, in table order. Nothing here
 * reads the class name; installRows goes by the function pointer alone. Rows that share an install
 * function must sit next to each other, because only a repeat of the row just before is skipped.
 */
#include "applications/MainGroup.h"

#include "applications/generic/GenericViews.h"
#include "applications/generic/StatusBar.h"
#include "applications/messages/MessagesGroup.h"
#include "applications/stock/StockPatches.h"
#include "applications/tables/Tables.h"
#include "applications/web/WebViews.h"

#include <array>

namespace umbraneapps {

namespace {

// The row count in the type must match the rows listed, and more rows than the count fail to
// compile. Install functions run in row order, so moving a row changes when its replacements are
// added to the group relative to the others. The seven Music rows share installMusicClasses and
// are adjacent, so it runs once for all of them.
constexpr std::array<GroupRow, 95> kMainGroup{{
    {"AppStore.SearchActionButton", &stock::installAppStoreSearchActionButton},
    {"UISearchBar", &generic::installUISearchBar},
    {"UIViewController", &installUIViewController},
    {"NSObject", &installNSObject},
    {"UIStatusBar", &generic::installUIStatusBar},
    {"UIStatusBar_Modern", &generic::installUIStatusBarModern},
    {"UIStatusBarWindow", &generic::installUIStatusBarWindow},
    {"UIImageView", &generic::installUIImageView},
    {"UIActivityIndicatorView", &generic::installUIActivityIndicatorView},
    {"TopHitCompletionView", &stock::installTopHitCompletionView},
    {"NewsViewController", &stock::installNewsViewController},
    {"FeaturedViewController", &stock::installFeaturedViewController},
    {"FeaturedPackageView", &stock::installFeaturedPackageView},
    {"DepictionMarkdownView", &stock::installDepictionMarkdownView},
    {"PSListContainerView", &stock::installPSListContainerView},
    {"CKGradientView", &stock::installCKGradientView},
    {"CKTextBalloonView", &stock::installCKTextBalloonView},
    {"CKBalloonTextView", &stock::installCKBalloonTextView},
    {"UITextField", &generic::installUITextField},
    {"PSPasscodeField", &stock::installPSPasscodeField},
    {"Tea.TagView", &stock::installTeaTagView},
    {"_UIAlertControllerActionView", &generic::installUIAlertControllerActionView},
    {"_UIDatePickerView", &generic::installUIDatePickerView},
    {"PHHandsetDialerView", &stock::installPHHandsetDialerView},
    {"CNContactListTableViewCell", &stock::installCNContactListTableViewCell},
    {"AppStore.DetailCollectionViewCell", &stock::installAppStoreDetailCollectionViewCell},
    {"PKPassGroupsViewController", &stock::installPKPassGroupsViewController},
    {"PKWelcomeView", &stock::installPKWelcomeView},
    {"_UIVisualEffectSubview", &generic::installUIVisualEffectSubview},
    {"PXRoundedCornerOverlayView", &stock::installPXRoundedCornerOverlayView},
    {"PHHandsetDialerDeleteButton", &stock::installPHHandsetDialerDeleteButton},
    {"UISegmentedControl", &generic::installUISegmentedControl},
    {"TPNumberPadButton", &stock::installTPNumberPadButton},
    {"AppStore.PaletteBackgroundView", &stock::installAppStorePaletteBackgroundView},
    {"AppStore.FooterLockupView", &stock::installAppStoreFooterLockupView},
    {"AppStore.SearchBar", &stock::installAppStoreSearchBar},
    {"AppStore.OfferButton", &stock::installAppStoreOfferButton},
    {"AppStore.ExpandableTextView", &stock::installAppStoreExpandableTextView},
    {"AppStore.FadeInDynamicTypeButton", &stock::installAppStoreFadeInDynamicTypeButton},
    {"AppStore.ProductReviewCollectionViewCell", &stock::installAppStoreProductReviewCollectionViewCell},
    {"UICollectionReusableView", &tables::installUICollectionReusableView},
    {"_TtGC8AppStore19HorizontalShelfViewGCS_24PresenterShelfDataSourceC11AppStoreKit13PagePresenter__", &stock::installAppStoreHorizontalShelfView},
    {"CNContactHeaderDisplayView", &stock::installCNContactHeaderDisplayView},
    {"CNContactContentViewController", &stock::installCNContactContentViewController},
    {"FRCollectionBackgroundReusableView", &stock::installFRCollectionBackgroundReusableView},
    {"FRSearchResultsSectionHeaderView", &stock::installFRSearchResultsSectionHeaderView},
    {"FRAsyncTextLabel", &stock::installFRAsyncTextLabel},
    {"CNContactHeaderEditView", &stock::installCNContactHeaderEditView},
    {"_TVOrganizerView", &stock::installTVOrganizerView},
    {"CNContactViewController", &stock::installCNContactViewController},
    {"PSBulletedPINView", &stock::installPSBulletedPINView},
    {"PLWallpaperButton", &stock::installPLWallpaperButton},
    {"MKBasicMapView", &stock::installMKBasicMapView},
    {"PUPhotosSectionHeaderView", &stock::installPUPhotosSectionHeaderView},
    {"SKUITextBoxView", &stock::installSKUITextBoxView},
    {"SKUIAttributedStringView", &stock::installSKUIAttributedStringView},
    {"SKUITabBarBackgroundView", &stock::installSKUITabBarBackgroundView},
    {"_UITextFieldContentView", &generic::installUITextFieldContentView},
    {"WFModuleTitleButton", &stock::installWFModuleTitleButton},
    {"CKTextComponentView", &stock::installCKTextComponentView},
    {"WFTextTokenEditorView", &stock::installWFTextTokenEditorView},
    {"WFModuleView", &stock::installWFModuleView},
    {"PUPhotosSharingSelectionView", &stock::installPUPhotosSharingSelectionView},
    {"UICollectionView", &tables::installUICollectionView},
    {"UIButton", &generic::installUIButton},
    {"UIControl", &generic::installUIControl},
    {"UIView", &generic::installUIView},
    {"UITextView", &generic::installUITextView},
    {"_UITableViewCellSeparatorView", &tables::installUITableViewCellSeparatorView},
    {"UITableView", &tables::installUITableView},
    {"_UITableViewHeaderFooterViewBackground", &tables::installUITableViewHeaderFooterViewBackground},
    {"UITableViewCellContentView", &tables::installUITableViewCellContentView},
    {"UITableViewCell", &tables::installUITableViewCell},
    {"_UISizeTrackingView", &generic::installUISizeTrackingView},
    {"WDMonthWeekView", &stock::installWDMonthWeekView},
    {"MFComposeTextContentView", &stock::installMFComposeTextContentView},
    {"_WDMonthTitleView", &stock::installWDMonthTitleView},
    {"UILabel", &generic::installUILabel},
    {"UITableViewCellSelectedBackground", &tables::installUITableViewCellSelectedBackground},
    {"_UITableViewCellSeperatorView", &tables::installUITableViewCellSeperatorView},
    {"UITableViewHeaderFooterView", &tables::installUITableViewHeaderFooterView},
    {"_UIBarBackground", &generic::installUIBarBackground},
    {"WKWebView", &web::installWKWebView},
    {"_SFNavigationBarBackdrop", &web::installSFNavigationBarBackdrop},
    {"BrowserToolbar", &web::installBrowserToolbar},
    {"BackgroundToolbar", &web::installBackgroundToolbar},
    {"_TtCV5Music4Text9StackView", &stock::installMusicClasses},
    {"_TtCVV5Music4Text7Drawing4View", &stock::installMusicClasses},
    {"Music.MiniPlayerViewController", &stock::installMusicClasses},
    {"Music.NowPlayingTransportButton", &stock::installMusicClasses},
    {"Music.ArtworkComponentImageView", &stock::installMusicClasses},
    {"_MPUMarqueeContentView", &stock::installMusicClasses},
    {"_TtCC5Music24NowPlayingViewController14CollectionView", &stock::installMusicClasses},
    {"STKBubbleBackgroundView", &stock::installKitBubbleBackgroundView},
    {"_CellStaticView", &stock::installCellStaticView},
}};

// Startup picks this table only for com.apple.MobileSMS, and installs it instead of the main
// table, never alongside it. So a class both tables name, CNContactViewController, gets only the
// Messages function in that process.
constexpr std::array<GroupRow, 6> kMessagesGroup{{
    {"CKUIBehaviorPhone", &messages::installCKUIBehaviorPhone},
    {"CKUIBehaviorPad", &messages::installCKUIBehaviorPad},
    {"CNContactViewController", &messages::installCNContactViewController},
    {"CKBrowserSwitcherFooterView", &messages::installCKBrowserSwitcherFooterView},
    {"CKBrowserPluginCell", &messages::installCKBrowserPluginCell},
    {"UIButtonLabel", &messages::installUIButtonLabel},
}};

}  // namespace

// Each accessor returns a span over a constexpr table with static storage, so the view stays valid
// for the whole program and copies no rows.
std::span<const GroupRow> mainGroupRows() { return kMainGroup; }
// Startup passes the result straight to installRows; callers read rows and never change them.
std::span<const GroupRow> messagesGroupRows() { return kMessagesGroup; }

// Takes the group by reference so that every install function adds to the one group the caller
// owns. Nothing here creates or finishes a group; it only dispatches the rows.
void installRows(std::span<const GroupRow> rows, hooks::Group& group) {
    // Starts null, so the first row always runs, since every row in both tables names a function.
    void (*last)(hooks::Group&) = nullptr;
    for (const GroupRow& row : rows) {
        // Only a repeat of the immediately preceding row is skipped. With rows A, M, M, M, B the
        // calls are A, M, B; with rows A, M, B, M, the function M would run twice.
        if (row.install != last) row.install(group);
        // This is updated on every row, skipped or not, so a run of any length of equal functions
        // collapses to a single call.
        last = row.install;
    }
}

}  // namespace umbraneapps

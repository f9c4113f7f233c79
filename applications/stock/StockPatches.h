// The main group's rows on private classes of individual applications and of
// the settings-page kit. One install function per row of the main group (one
// for all of the Music classes).
#pragma once

#include "common/Hooks.h"

namespace umbraneapps::stock {

// Each function adds its row's hooks to the given group, mostly through hook, add and boolProperty
// or through the families in StockViews.h, as the definitions in the application files show.
void installAppStoreSearchActionButton(hooks::Group& group);
void installTopHitCompletionView(hooks::Group& group);
void installNewsViewController(hooks::Group& group);
void installFeaturedViewController(hooks::Group& group);
void installFeaturedPackageView(hooks::Group& group);
void installDepictionMarkdownView(hooks::Group& group);
// Removes the table views of a container carrying the hidden-tables tag, at layout and on each
// background set.
void installPSListContainerView(hooks::Group& group);
void installCKGradientView(hooks::Group& group);
void installCKTextBalloonView(hooks::Group& group);
void installCKBalloonTextView(hooks::Group& group);
void installPSPasscodeField(hooks::Group& group);
void installTeaTagView(hooks::Group& group);
// Listening family plus PrimaryWhileDark accessors, so reads and writes of the dialer's colour
// become primary while dark.
void installPHHandsetDialerView(hooks::Group& group);
void installCNContactListTableViewCell(hooks::Group& group);
void installAppStoreDetailCollectionViewCell(hooks::Group& group);
void installPKPassGroupsViewController(hooks::Group& group);
void installPKWelcomeView(hooks::Group& group);
// Makes the overlay's layout and frame calls do nothing.
void installPXRoundedCornerOverlayView(hooks::Group& group);
void installPHHandsetDialerDeleteButton(hooks::Group& group);
// Hooks a class method rather than an instance method, forcing white digit images while dark.
void installTPNumberPadButton(hooks::Group& group);
void installAppStorePaletteBackgroundView(hooks::Group& group);
void installAppStoreFooterLockupView(hooks::Group& group);
void installAppStoreSearchBar(hooks::Group& group);
void installAppStoreOfferButton(hooks::Group& group);
void installAppStoreExpandableTextView(hooks::Group& group);
void installAppStoreFadeInDynamicTypeButton(hooks::Group& group);
void installAppStoreProductReviewCollectionViewCell(hooks::Group& group);
void installAppStoreHorizontalShelfView(hooks::Group& group);
void installCNContactHeaderDisplayView(hooks::Group& group);
void installCNContactContentViewController(hooks::Group& group);
void installFRCollectionBackgroundReusableView(hooks::Group& group);
void installFRSearchResultsSectionHeaderView(hooks::Group& group);
void installFRAsyncTextLabel(hooks::Group& group);
void installCNContactHeaderEditView(hooks::Group& group);
// Recoloured through handlers and PrimaryWhileDark accessors; its layout only registers the
// listener.
void installTVOrganizerView(hooks::Group& group);
void installCNContactViewController(hooks::Group& group);
void installPSBulletedPINView(hooks::Group& group);
void installPLWallpaperButton(hooks::Group& group);
void installMKBasicMapView(hooks::Group& group);
void installPUPhotosSectionHeaderView(hooks::Group& group);
void installSKUITextBoxView(hooks::Group& group);
void installSKUIAttributedStringView(hooks::Group& group);
void installSKUITabBarBackgroundView(hooks::Group& group);
void installWFModuleTitleButton(hooks::Group& group);
void installCKTextComponentView(hooks::Group& group);
void installWFTextTokenEditorView(hooks::Group& group);
void installWFModuleView(hooks::Group& group);
// Its background setter ignores every colour and its getter returns nil.
void installPUPhotosSharingSelectionView(hooks::Group& group);
void installWDMonthWeekView(hooks::Group& group);
void installMFComposeTextContentView(hooks::Group& group);
void installWDMonthTitleView(hooks::Group& group);
void installMusicClasses(hooks::Group& group);
// Secondary while dark through handlers and setter; its layout registers without an Eclipse guard.
void installKitBubbleBackgroundView(hooks::Group& group);
// Inverts the static cell's layer at every layout, with no dark check, no Eclipse guard and no
// listener.
void installCellStaticView(hooks::Group& group);

}  // namespace umbraneapps::stock

/*
 * Themes notification views: short and long looks with their headers and date labels, content
 * text, controls, action and clear buttons, and a stack button. Each replacement calls the host
 * first and then restyles from dark() and the settings. Many also register as listeners, so their
 * enable and disable handlers restyle on a mode switch without waiting for layout. Material and
 * backdrop views are passed to handState rather than styled here, and platter-wide work goes to
 * the platter helpers. Rows are split between a components group and an every-host group.
 */
#include "system/notifications/NotificationGroups.h"

#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/ProfileFiles.h"
#include "system/Settings.h"
#include "system/StylingRecipes.h"
#include "system/ViewHelpers.h"
#include "system/notifications/Platter.h"

namespace umbranexi::notifications {

namespace {

using styling::Text;

using namespace views;

// Most rows check this. The media adjunct checks enableMedia instead, and the stack button,
// SBFView, group footer and background, clear-all and management rows, as well as most
// notification handlers, check nothing.
bool gate() { return settings().enableNotifications; }

// Filters cleared and the text white in dark mode, black in light mode.
void plainText(id label, bool darkLook) {
    // Filters are cleared first, so the new colour is not drawn through a filter left on the
    // layer.
    styling::clearFilters(label);
    styling::setText(label, textColour(darkLook));
}

// A material overlay that shows the body-overlay colour of the profile.
void bodyOverlay(id material) {
    setFlag(material, "setIsWidgetOverlay:", true);
    handState(material);
}

void ShortLook_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ShortLook_layoutSubviews>(self, cmd);
    // All short-look layout work is done by platter::layout with the Notification kind.
    if (gate()) platter::layout(self, platter::Kind::Notification);
}

// None of the three short-look handlers check gate(); each reaches the header through the
// _headerContentView ivar.
void ShortLook_enableText(id self, SEL, id) {
    platter::whiteHeaderText(iv(self, "_headerContentView"), platter::Kind::Notification);
}
void ShortLook_enableNotification(id self, SEL, id) { platter::darkHeader(iv(self, "_headerContentView")); }
void ShortLook_disableNotification(id self, SEL, id) { platter::lightHeader(iv(self, "_headerContentView")); }

// Only forwards to the host. This header's look changes solely through the two handlers added
// beside it.
void MTHeader_layoutSubviews(id self, SEL cmd) { hooks::previous<&MTHeader_layoutSubviews>(self, cmd); }
void Header_enableNotification(id self, SEL, id) { platter::darkHeader(self); }
void Header_disableNotification(id self, SEL, id) { platter::lightHeader(self); }
void PLHeader_enableNotification(id self, SEL, id) {
    // Unlike the MTPlatterHeaderContentView handlers, these check gate() first.
    if (gate()) platter::darkHeader(self);
}
void PLHeader_disableNotification(id self, SEL, id) {
    if (gate()) platter::lightHeader(self);
}

// --- long look ---------------------------------------------------------------------------

// Opaque black in dark mode with the three views above it see-through.
void darkPanel(id view) {
    // color::white(0, 1) is opaque black. The loop clears up to three ancestors and stops early at
    // a missing one, so a view with only two ancestors clears both and ends.
    setBackground(view, color::white(0, 1));
    id up = get(view, "superview");
    for (int i = 0; i < 3 && up; ++i, up = get(up, "superview")) setBackground(up, nullptr);
}

void LongLook_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&LongLook_layoutSubviews>(self, cmd);
    if (!gate()) return;
    // Removed on every pass, so a view the host recreates is removed again at the next layout.
    send<void>(iv(self, "_topRubberbandingView"), sel("removeFromSuperview"));
    id header = iv(self, "_headerContentView");
    id content = iv(self, "_notificationContentView");
    // The header's title is styled as the date beside it and as a short
    // look's header: its own grey would not read on the black header.
    if (dark()) {
        darkPanel(header);
        darkPanel(content);
        platter::darkHeader(header);
    } else {
        platter::lightHeader(header);
        // The light branch sets white only on the content's direct parent, not on the three
        // ancestors that darkPanel clears.
        setBackground(header, color::whiteColor());
        setBackground(content, color::whiteColor());
        setBackground(get(content, "superview"), color::whiteColor());
    }
    if (id backdrop = get(self, "contentBackdropView")) {
        CGRect frame = send<CGRect>(backdrop, sel("frame"));
        // Only the origin changes: a 300 × 200 frame at (8, 0) becomes 300 × 200 at (0, 45).
        frame.origin = {0, 45};
        send<void>(backdrop, sel("setFrame:"), frame);
        handState(backdrop);
    }
    handState(iv(self, "_actionsBackgroundView"));
}

// --- date labels ---------------------------------------------------------------------------

void styleDateLabel(id label, bool darkLook) {
    if (!darkLook) {
        styling::lightVibrant(label);
        return;
    }
    // Handlers take this path. In dark mode with whiteHeaders they apply plainWhite alone, while
    // the layout pass applies darkVibrant first and then plainWhite over it.
    if (settings().whiteHeaders) styling::plainWhite(label);
    else styling::darkVibrant(label);
}

// N only separates the two date-label classes' instantiations, so each keeps its own displaced
// layoutSubviews.
template <int N>
void DateLabel_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&DateLabel_layoutSubviews<N>>(self, cmd);
    if (!gate()) return;
    if (dark()) {
        styling::darkVibrant(self);
        if (settings().whiteHeaders) styling::plainWhite(self);
    } else {
        styling::lightVibrant(self);
    }
    // Argumentless registration pairs with handlers whose selectors lack a colon and take no
    // notification object, as installed below.
    listener::registerArgumentlessNotificationListener(self);
}

void DateLabel_enableNotification(id self, SEL) { styleDateLabel(self, true); }
void DateLabel_disableNotification(id self, SEL) { styleDateLabel(self, false); }

// --- StackXI button -------------------------------------------------------------------------

void setStackOverlay(id button) {
    // The alpha is read from the blur profile on every call, so a profile change shows on the next
    // enable or blur pass. The overlay is black at that alpha.
    double alpha = profiles::readBlurProfile(settings().profile).headerOverlayAlpha;
    setBackground(get(button, "overlayView"), color::white(0, alpha));
}

void StackButton_addBlurEffect(id self, SEL cmd) {
    hooks::previous<&StackButton_addBlurEffect>(self, cmd);
    send<void>(self, sel("setTag:"), 123L);
    handState(get(self, "backdropView"));
    // A light pass leaves the host's overlay colour. Only the disable handler sets the near-white
    // overlay, white 0.95 at alpha 0.2.
    if (dark()) setStackOverlay(self);
    listener::registerNotificationListener(self);
}

void StackButton_enableNotification(id self, SEL, id) {
    setState(get(self, "backdropView"), true);
    setStackOverlay(self);
}

void StackButton_disableNotification(id self, SEL, id) {
    setState(get(self, "backdropView"), false);
    setBackground(get(self, "overlayView"), color::white(0.95, 0.2));
}

// --- the member table ---------------------------------------------------------------------

void styleContent(id self, bool darkLook) {
    // Only the two labels have their filters cleared; the secondary text view gets its colour
    // alone.
    id primary = iv(self, "_primaryLabel"), subtitle = iv(self, "_primarySubtitleLabel");
    styling::clearFilters(primary);
    styling::clearFilters(subtitle);
    for (id label : {primary, subtitle, iv(self, "_secondaryTextView")}) styling::setText(label, textColour(darkLook));
}

void Content_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Content_layoutSubviews>(self, cmd);
    if (!gate()) return;
    styleContent(self, dark());
    listener::registerNotificationListener(self);
}
void Content_enableNotification(id self, SEL, id) { styleContent(self, true); }
void Content_disableNotification(id self, SEL, id) { styleContent(self, false); }

void ToggleControl_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ToggleControl_layoutSubviews>(self, cmd);
    if (!gate()) return;
    handState(iv(self, "_backgroundMaterialView"));
    // In dark mode the overlay is hidden by alpha 0, and otherwise it is shown at 1. Text::Leave
    // keeps the glyph and title text colours while darkVibrant is applied.
    setAlpha(iv(self, "_overlayMaterialView"), dark() ? 0.0 : 1.0);
    if (!dark()) return;
    styling::darkVibrant(iv(self, "_glyphView"), Text::Leave);
    styling::darkVibrant(iv(self, "_titleLabel"), Text::Leave);
}

void GlyphControl_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&GlyphControl_layoutSubviews>(self, cmd);
    if (!gate()) return;
    handState(iv(self, "_backgroundMaterialView"));
    // Same as the toggle control, without an overlay or a title.
    if (dark()) styling::darkVibrant(iv(self, "_glyphView"), Text::Leave);
}

void Platter_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Platter_layoutSubviews>(self, cmd);
    if (!gate()) return;
    handState(iv(self, "_backgroundView"));
    bodyOverlay(iv(self, "_mainOverlayView"));
}

void AdjunctItem_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&AdjunctItem_layoutSubviews>(self, cmd);
    // Gated by enableMedia, not enableNotifications, though it shares the platter's overlay
    // treatment.
    if (!settings().enableMedia) return;
    handState(get(self, "backgroundView"));
    bodyOverlay(iv(self, "_mainOverlayView"));
}

// Replaces the host's cell background with a material of style option 4.
id NotificationList_customCellBackground(id, SEL, id) {
    // Both arguments are ignored and the host's method is never called; a new material view is
    // returned for each request.
    constexpr unsigned long kStyleOptions = 4;
    return send<id>(host::lookUpClass("MTMaterialView"), sel("materialViewWithStyleOptions:"), kStyleOptions);
}

void SBFView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&SBFView_layoutSubviews>(self, cmd);
    Class material = host::lookUpClass("MTMaterialView");
    if (!material) return;
    // Only direct material subviews are handled, and only one level of their subviews. Each of
    // those is tagged and given black at 20% alpha, on every pass and in either mode.
    for (id subview : ns::items(get(self, "subviews"))) {
        if (!host::isKindOf(subview, material)) continue;
        handState(subview);
        for (id inner : ns::items(get(subview, "subviews"))) {
            send<void>(inner, sel("setTag:"), 9999L);
            setBackground(inner, color::white(0, 0.2));
        }
    }
}

void GroupFooter_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&GroupFooter_layoutSubviews>(self, cmd);
    // Neither the footer row nor the background row checks any setting.
    handState(get(self, "middleLabel"));
}

void GroupBackground_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&GroupBackground_layoutSubviews>(self, cmd);
    handState(get(self, "backdropView"));
}

void ActionButton_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ActionButton_layoutSubviews>(self, cmd);
    if (!gate()) return;
    // On each pass the overlay is hidden and made transparent in dark mode, and shown at full
    // alpha in light mode. setNoCornering: on the background applies in both modes.
    plainText(iv(self, "_titleLabel"), dark());
    id background = get(self, "backgroundView");
    handState(background);
    setFlag(background, "setNoCornering:", true);
    id overlay = get(self, "backgroundOverlayView");
    bodyOverlay(overlay);
    setHidden(overlay, dark());
    setAlpha(overlay, dark() ? 0.0 : 1.0);
}

void ExpandedHeader_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ExpandedHeader_layoutSubviews>(self, cmd);
    if (!gate()) return;
    plainText(iv(self, "_titleLabel"), dark());
    // The setter replacement below forces the same colours, so a background the host sets between
    // passes is overridden too.
    setBackground(self, dark() ? color::white(0, 1) : color::whiteColor());
}

void ExpandedHeader_setBackgroundColor(id self, SEL cmd, id colour) {
    // With gate() off, the host's requested colour passes through unchanged.
    if (gate()) colour = dark() ? color::white(0, 1) : color::whiteColor();
    hooks::previous<&ExpandedHeader_setBackgroundColor>(self, cmd, colour);
}

void ExpandedPlatter_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ExpandedPlatter_layoutSubviews>(self, cmd);
    if (gate()) handState(iv(self, "_actionsBackgroundView"));
}

void ActionGroup_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ActionGroup_layoutSubviews>(self, cmd);
    // Light mode leaves the actions' titles as the host set them. In dark mode each action's title
    // colour is set to white.
    if (!gate() || !dark()) return;
    for (id action : ns::items(get(self, "actions")))
        send<void>(action, sel("_setTitleTextColor:"), color::whiteColor());
}

void styleClearX(id button, bool darkLook) {
    id x = iv(button, "_xImageView");
    // Dark mode replaces all of the x's layer filters with a single vibrantDark filter; light mode
    // uses lightVibrant and leaves its text colour.
    if (darkLook) send<void>(get(x, "layer"), sel("setFilters:"), ns::array({styling::makeFilter("vibrantDark")}));
    else styling::lightVibrant(x, Text::Leave);
}

void ClearButton_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ClearButton_layoutSubviews>(self, cmd);
    if (!gate()) return;
    styleClearX(self, dark());
    handState(iv(self, "_circleMaterialView"));
    for (id glyph : ns::items(iv(self, "_glyphImageViews"))) {
        styling::clearFilters(glyph);
        send<void>(glyph, sel("setTintColor:"), textColour(dark()));
    }
    listener::registerNotificationListener(self);
}

void ClearButton_enableNotification(id self, SEL, id) {
    // Filters are cleared on the button itself before the x is restyled. The glyph tints are not
    // updated until the next layout pass.
    styling::clearFilters(self);
    styleClearX(self, true);
}

void ClearButton_disableNotification(id self, SEL, id) {
    styling::clearFilters(self);
    styleClearX(self, false);
}

void ClearAll_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ClearAll_layoutSubviews>(self, cmd);
    // No gate: the label follows dark() on every pass.
    plainText(iv(self, "_clearAllLabel"), dark());
}

void Management_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Management_layoutSubviews>(self, cmd);
    // Light passes change nothing. Only the explanation has its filters cleared, after all three
    // get white.
    if (!dark()) return;
    for (const char* name : {"_titleLabel", "_subtitleLabel", "_explanation"})
        styling::setText(iv(self, name), color::whiteColor());
    styling::clearFilters(iv(self, "_explanation"));
}

// Answers false for every instance, whatever the mode or settings; the host's own answer is never
// consulted.
bool Options_prefersDarkAppearance(id, SEL) { return false; }

}  // namespace

void installComponents(hooks::Group& g) {
    // The date-label handlers are added under colon-less selectors, matching their two-argument
    // signatures. gradView and gradient are declared as object properties of the short look.
    g.properties("NCNotificationShortLookView", {}, {"gradView", "gradient"})
        .hook<&ShortLook_layoutSubviews>("NCNotificationShortLookView", "layoutSubviews")
        .add<&ShortLook_enableText>("NCNotificationShortLookView", "enableText:")
        .add<&ShortLook_enableNotification>("NCNotificationShortLookView", "enableNotification:")
        .add<&ShortLook_disableNotification>("NCNotificationShortLookView", "disableNotification:")
        .hook<&MTHeader_layoutSubviews>("MTPlatterHeaderContentView", "layoutSubviews")
        .add<&Header_enableNotification>("MTPlatterHeaderContentView", "enableNotification:")
        .add<&Header_disableNotification>("MTPlatterHeaderContentView", "disableNotification:")
        .hook<&DateLabel_layoutSubviews<0>>("BSUIRelativeDateLabel", "layoutSubviews")
        .add<&DateLabel_enableNotification>("BSUIRelativeDateLabel", "enableNotification")
        .add<&DateLabel_disableNotification>("BSUIRelativeDateLabel", "disableNotification")
        .hook<&DateLabel_layoutSubviews<1>>("BSUIDefaultDateLabel", "layoutSubviews")
        .add<&DateLabel_enableNotification>("BSUIDefaultDateLabel", "enableNotification")
        .add<&DateLabel_disableNotification>("BSUIDefaultDateLabel", "disableNotification")
        .hook<&Content_layoutSubviews>("NCNotificationContentView", "layoutSubviews")
        .add<&Content_enableNotification>("NCNotificationContentView", "enableNotification:")
        .add<&Content_disableNotification>("NCNotificationContentView", "disableNotification:")
        .hook<&ToggleControl_layoutSubviews>("NCToggleControl", "layoutSubviews")
        .hook<&GlyphControl_layoutSubviews>("PLGlyphControl", "layoutSubviews")
        .hook<&Platter_layoutSubviews>("PLPlatterView", "layoutSubviews")
        .hook<&AdjunctItem_layoutSubviews>("SBDashBoardAdjunctItemView", "layoutSubviews")
        .hook<&NotificationList_customCellBackground>("SBDashBoardNotificationListViewController",
                                                      "customCellBackgroundViewForNotificationListViewController:")
        .hook<&SBFView_layoutSubviews>("SBFView", "layoutSubviews")
        .hook<&GroupFooter_layoutSubviews>("ITXNCGroupFooterView", "layoutSubviews")
        .hook<&GroupBackground_layoutSubviews>("ITXNCGroupBackgroundView", "layoutSubviews");
}

void installEveryHost(hooks::Group& g) {
    // The long look's contentBackdropView is declared here as an object property, which
    // LongLook_layoutSubviews reads through get.
    g.add<&PLHeader_enableNotification>("PLPlatterHeaderContentView", "enableNotification:")
        .add<&PLHeader_disableNotification>("PLPlatterHeaderContentView", "disableNotification:")
        .properties("NCNotificationLongLookView", {}, {"contentBackdropView"})
        .hook<&LongLook_layoutSubviews>("NCNotificationLongLookView", "layoutSubviews")
        .hook<&StackButton_addBlurEffect>("SXIButton", "addBlurEffect")
        .add<&StackButton_enableNotification>("SXIButton", "enableNotification:")
        .add<&StackButton_disableNotification>("SXIButton", "disableNotification:")
        .hook<&ActionButton_layoutSubviews>("NCNotificationListCellActionButton", "layoutSubviews")
        .hook<&ExpandedHeader_layoutSubviews>("PLExpandedPlatterHeaderContentView", "layoutSubviews")
        .hook<&ExpandedHeader_setBackgroundColor>("PLExpandedPlatterHeaderContentView", "setBackgroundColor:")
        .hook<&ExpandedPlatter_layoutSubviews>("PLExpandedPlatterView", "layoutSubviews")
        .hook<&ActionGroup_layoutSubviews>("PLInterfaceActionGroupView", "layoutSubviews")
        .hook<&ClearButton_layoutSubviews>("NCNotificationListClearButton", "layoutSubviews")
        .add<&ClearButton_enableNotification>("NCNotificationListClearButton", "enableNotification:")
        .add<&ClearButton_disableNotification>("NCNotificationListClearButton", "disableNotification:")
        .hook<&ClearAll_layoutSubviews>("NCNotificationClearAllView", "layoutSubviews")
        .hook<&Management_layoutSubviews>("NCNotificationManagementView", "layoutSubviews")
        .hook<&Options_prefersDarkAppearance>("NCNotificationOptions", "prefersDarkAppearance");
}

}  // namespace umbranexi::notifications

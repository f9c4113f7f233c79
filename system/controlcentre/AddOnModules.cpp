// The Control Center add-on's own views (classes prefixed HSK): a dark
// substitute backdrop for its cards, dark overlays on its settings card and
// pages, and white glyphs on its buttons and sliders while dark mode is on.
#include "common/ChangeListener.h"
#include "common/Color.h"
#include "system/Settings.h"
#include "system/StylingRecipes.h"
#include "system/SubstituteBackdrop.h"
#include "system/ViewHelpers.h"
#include "system/controlcentre/ControlCentreParts.h"

namespace umbranexi::controlcentre {

namespace {

using namespace views;

// Fixed colours: black at 0.25 alpha over cards in dark mode, white at 0.5 alpha in light mode,
// and glyphs in opaque white or opaque black.
id darkOverlay() { return color::white(0, 0.25); }
id lightOverlay() { return color::white(1, 0.5); }
id glyphWhite() { return color::white(1, 1); }
id glyphBlack() { return color::white(0, 1); }

// A white glyph that no vibrancy filter darkens again.
void whiteGlyph(id imageView) {
    setTint(imageView, glyphWhite());
    styling::clearFilters(imageView);
}

// --- card backdrop -----------------------------------------------------------------------

void showCardSubstitute(id card, bool dark) {
    // Exactly one of the card's two backdrops stays visible after each call.
    setHidden(follow(card, {"backdropView"}), dark);
    setHidden(follow(card, {"substitutedBackdropView"}), !dark);
}

void CardBackdrop_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&CardBackdrop_layoutSubviews>(self, cmd);
    // The substitute is built only on a pass that finds none, so its starting hidden state is set
    // here once. Later switches come from the notification handlers.
    if (!follow(self, {"substitutedBackdropView"})) {
        id substitute = makeSubstituteBackdrop(self);
        // Clipping keeps the substitute inside the card's bounds.
        send<void>(self, sel("setClipsToBounds:"), true);
        send<void>(self, sel("addSubview:"), substitute);
        // Only one backdrop is hidden at creation; the other keeps whatever hidden state the host
        // gave it.
        if (dark())
            setHidden(follow(self, {"backdropView"}), true);
        else
            setHidden(substitute, true);
    }
    // Runs on every pass, after the substitute exists, so the handlers below always have one to
    // show.
    listener::registerNotificationListener(self);
}

// Neither handler checks `dark()`, because the notification itself says which state to show.
void CardBackdrop_enableNotification(id self, SEL, id) { showCardSubstitute(self, true); }
void CardBackdrop_disableNotification(id self, SEL, id) { showCardSubstitute(self, false); }

// --- settings card and pages -----------------------------------------------------------------

void SettingsCard_viewDidLayoutSubviews(id self, SEL cmd) {
    hooks::previous<&SettingsCard_viewDidLayoutSubviews>(self, cmd);
    // The settings card sets its overlay on every pass in both states, unlike a page, which
    // touches its overlay only in dark mode.
    setBackground(follow(self, {"whiteOverlayView"}), dark() ? darkOverlay() : lightOverlay());
    listener::registerNotificationListener(self);
}

// A page keeps its light overlay as the host made it until a switch.
void ControlCenterPage_viewDidLayoutSubviews(id self, SEL cmd) {
    hooks::previous<&ControlCenterPage_viewDidLayoutSubviews>(self, cmd);
    if (dark()) setBackground(follow(self, {"whiteOverlayView"}), darkOverlay());
    listener::registerNotificationListener(self);
}

// Shared by the settings card and the pages, which are unrelated classes.
void Overlay_enableNotification(id self, SEL, id) { setBackground(follow(self, {"whiteOverlayView"}), darkOverlay()); }
// Restores the light overlay on a switch to light mode. For a page, this is the only place it gets
// the light overlay back after dark mode.
void Overlay_disableNotification(id self, SEL, id) {
    setBackground(follow(self, {"whiteOverlayView"}), lightOverlay());
}

// --- buttons ------------------------------------------------------------------------------

void Button_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Button_layoutSubviews>(self, cmd);
    // Recolours the glyph on each dark pass. Light mode leaves the host's glyph untouched until a
    // disable notification arrives.
    if (dark()) whiteGlyph(follow(self, {"imageView"}));
    listener::registerNotificationListener(self);
}
void Button_enableNotification(id self, SEL, id) { whiteGlyph(follow(self, {"imageView"})); }
// Disable sets the tint to black but does not restore the cleared filters, so the glyph stays
// plain black.
void Button_disableNotification(id self, SEL, id) { setTint(follow(self, {"imageView"}), glyphBlack()); }

void DualSliders_viewDidLayoutSubviews(id self, SEL cmd) {
    hooks::previous<&DualSliders_viewDidLayoutSubviews>(self, cmd);
    // Only the switch button is recoloured here, by the same white-and-unfiltered treatment as a
    // button glyph.
    if (dark()) whiteGlyph(follow(self, {"switchButton"}));
    listener::registerNotificationListener(self);
}
void DualSliders_enableNotification(id self, SEL, id) { whiteGlyph(follow(self, {"switchButton"})); }
void DualSliders_disableNotification(id self, SEL, id) { setTint(follow(self, {"switchButton"}), glyphBlack()); }

void darkSplitButton(id button) {
    // Both the image and the label become white and unfiltered; the disable handler sets both back
    // to black.
    whiteGlyph(follow(button, {"imageView"}));
    id label = follow(button, {"labelView"});
    styling::setText(label, glyphWhite());
    styling::clearFilters(label);
}

void SplitButton_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&SplitButton_layoutSubviews>(self, cmd);
    if (dark()) darkSplitButton(self);
    listener::registerNotificationListener(self);
}
void SplitButton_enableNotification(id self, SEL, id) { darkSplitButton(self); }
void SplitButton_disableNotification(id self, SEL, id) {
    setTint(follow(self, {"imageView"}), glyphBlack());
    styling::setText(follow(self, {"labelView"}), glyphBlack());
}

// --- slider ------------------------------------------------------------------------------

void tintSliderGlyphs(id slider, id colour) {
    // Reads the slider's two end glyphs straight from ivars; the track is not tinted.
    setTint(host::ivar(slider, "_maxValueImageView"), colour);
    setTint(host::ivar(slider, "_minValueImageView"), colour);
}

void Slider_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Slider_layoutSubviews>(self, cmd);
    if (dark()) {
        // The max-track clip view loses its filters only on a dark layout pass. Neither
        // notification handler touches it, so after a switch to light it stays unfiltered.
        styling::clearFilters(host::ivar(self, "_maxTrackClipView"));
        tintSliderGlyphs(self, glyphWhite());
    }
    listener::registerNotificationListener(self);
}
void Slider_enableNotification(id self, SEL, id) { tintSliderGlyphs(self, glyphWhite()); }
void Slider_disableNotification(id self, SEL, id) { tintSliderGlyphs(self, glyphBlack()); }

}  // namespace

void installAddOnModules(hooks::Group& group) {
    // Each class gets its hook and the two notification methods, with the settings card and the
    // pages sharing one pair of overlay handlers. `hasChangeListener` is added to the settings
    // card, the pages and the dual-sliders controller, and `substitutedBackdropView` to the card
    // backdrop for `follow` to read.
    group.hook<&CardBackdrop_layoutSubviews>("HSKCardBackdropView", "layoutSubviews")
        .add<&CardBackdrop_enableNotification>("HSKCardBackdropView", "enableNotification:")
        .add<&CardBackdrop_disableNotification>("HSKCardBackdropView", "disableNotification:")
        .objectProperty("HSKCardBackdropView", "substitutedBackdropView")
        .hook<&SettingsCard_viewDidLayoutSubviews>("HSKSettingsCardViewController", "viewDidLayoutSubviews")
        .add<&Overlay_enableNotification>("HSKSettingsCardViewController", "enableNotification:")
        .add<&Overlay_disableNotification>("HSKSettingsCardViewController", "disableNotification:")
        .boolProperty("HSKSettingsCardViewController", "hasChangeListener")
        .hook<&ControlCenterPage_viewDidLayoutSubviews>("HSKControlCenterPage", "viewDidLayoutSubviews")
        .add<&Overlay_enableNotification>("HSKControlCenterPage", "enableNotification:")
        .add<&Overlay_disableNotification>("HSKControlCenterPage", "disableNotification:")
        .boolProperty("HSKControlCenterPage", "hasChangeListener")
        .hook<&Button_layoutSubviews>("HSKButtonView", "layoutSubviews")
        .add<&Button_enableNotification>("HSKButtonView", "enableNotification:")
        .add<&Button_disableNotification>("HSKButtonView", "disableNotification:")
        .hook<&DualSliders_viewDidLayoutSubviews>("HSKDualSlidersViewController", "viewDidLayoutSubviews")
        .add<&DualSliders_enableNotification>("HSKDualSlidersViewController", "enableNotification:")
        .add<&DualSliders_disableNotification>("HSKDualSlidersViewController", "disableNotification:")
        .boolProperty("HSKDualSlidersViewController", "hasChangeListener")
        .hook<&SplitButton_layoutSubviews>("HSKSplitButtonView", "layoutSubviews")
        .add<&SplitButton_enableNotification>("HSKSplitButtonView", "enableNotification:")
        .add<&SplitButton_disableNotification>("HSKSplitButtonView", "disableNotification:")
        .hook<&Slider_layoutSubviews>("HSKSliderView", "layoutSubviews")
        .add<&Slider_enableNotification>("HSKSliderView", "enableNotification:")
        .add<&Slider_disableNotification>("HSKSliderView", "disableNotification:");
}

}  // namespace umbranexi::controlcentre

// Bars, blur, date pickers and alert sheets: bar backgrounds blur dark and
// drop their images, search bars take the black bar style, blur-effect
// subviews the secondary colour, date pickers the primary colour, and alert
// sheets a light grey when alerts are not themed.
#include "applications/generic/GenericViews.h"
#include "applications/generic/Styling.h"

namespace umbraneapps::generic {

namespace {

// Builds a blur effect for a style number by sending `effectWithStyle:` to `UIBlurEffect`.
id blurEffect(long style) { return send<id>(host::lookUpClass("UIBlurEffect"), sel<"effectWithStyle:">(), style); }
void setBlur(id barBackground, long style) {
    // Replaces the effect of the bar background's `_backgroundEffectView`, so switching style
    // never builds a new effect view.
    send<void>(iv(barBackground, "_backgroundEffectView"), sel<"setEffect:">(), blurEffect(style));
}
// The two style values this file hands to `effectWithStyle:`: light for the disable handler, dark
// for layout and enable.
constexpr long kLightBlur = 1, kDarkBlur = 2;

// --- _UIBarBackground -------------------------------------------------------------------

void BarBackground_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&BarBackground_layoutSubviews>(self, cmd);
    // An eclipsed bar returns before registering, so it never gets switch notifications.
    if (eclipsed(self)) return;
    if (dark()) {
        setBlur(self, kDarkBlur);
        for (const char* name : {"_backgroundImageView", "_customBackgroundView"}) setHidden(iv(self, name), true);
    }
    // Registration happens in light mode too, so a bar first laid out while light still darkens at
    // the next enable notification.
    registerListener(self);
}

// The image views hidden while dark stay hidden.
void BarBackground_enableNotification(id self, SEL, id) { setBlur(self, kDarkBlur); }
void BarBackground_disableNotification(id self, SEL, id) { setBlur(self, kLightBlur); }

void BarBackground_setBackgroundColor(id self, SEL cmd, id colour) {
    // While dark, the colour given is replaced by primary before it is stored, so a colour set
    // during dark mode is lost once dark mode goes off.
    hooks::previous<&BarBackground_setBackgroundColor>(self, cmd, dark() ? colours::primary() : colour);
}
id BarBackground_backgroundColor(id self, SEL cmd) {
    // While dark, the getter answers primary whatever is stored; in light mode it answers the
    // stored colour.
    if (dark()) return colours::primary();
    return hooks::previous<&BarBackground_backgroundColor>(self, cmd);
}

// --- UISearchBar --------------------------------------------------------------------------

void SearchBar_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&SearchBar_layoutSubviews>(self, cmd);
    // Sets the bar style at every layout pass (1 while dark, 0 otherwise); with no listener, a
    // switch shows only at the next layout.
    send<void>(self, sel<"setBarStyle:">(), dark() ? 1L : 0L);
}

// --- _UIVisualEffectSubview ---------------------------------------------------------------

void EffectSubview_setBackgroundColor(id self, SEL cmd, id colour) {
    // Same rule as the bar background, with the secondary colour in place of primary.
    hooks::previous<&EffectSubview_setBackgroundColor>(self, cmd, dark() ? colours::secondary() : colour);
}
id EffectSubview_backgroundColor(id self, SEL cmd) {
    if (dark()) return colours::secondary();
    return hooks::previous<&EffectSubview_backgroundColor>(self, cmd);
}

// --- _UIDatePickerView ----------------------------------------------------------------------

void DatePicker_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&DatePicker_layoutSubviews>(self, cmd);
    if (eclipsed(self)) return;
    // There is no listener and nothing here for light mode, so after a switch off the picker keeps
    // primary until its colour is set again.
    if (dark()) setBackground(self, colours::primary());
}

void DatePicker_setBackgroundColor(id self, SEL cmd, id colour) {
    hooks::previous<&DatePicker_setBackgroundColor>(self, cmd, dark() ? colours::primary() : colour);
}

// --- _UISizeTrackingView (alert sheets) ------------------------------------------------------

bool alertsThemed() { return appState().enableAlerts; }

void SizeTracking_setBackgroundColor(id self, SEL cmd, id colour) {
    // Reads `enableAlerts` on every call: with alerts themed the given colour passes, otherwise
    // the sheet stores the alert grey.
    hooks::previous<&SizeTracking_setBackgroundColor>(self, cmd, alertsThemed() ? colour : alertGrey());
}
id SizeTracking_backgroundColor(id self, SEL cmd) {
    if (!alertsThemed()) return alertGrey();
    return hooks::previous<&SizeTracking_backgroundColor>(self, cmd);
}

// A sheet narrower than the screen gives itself its own colour again, so
// that the rule above applies to it.
void SizeTracking_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&SizeTracking_layoutSubviews>(self, cmd);
    id screen = send<id>(host::lookUpClass("UIScreen"), sel<"mainScreen">());
    double screenWidth = send<CGRect>(screen, sel<"bounds">()).size.width;
    // With a screen 375 wide, a 270-wide sheet gets its colour again, while a 375-wide sheet is
    // skipped because the comparison is strict.
    if (send<CGRect>(self, sel<"frame">()).size.width < screenWidth) setBackground(self, background(self));
}

}  // namespace

// Adds the layout and colour replacements, the two switch handlers and the `hasChangeListener`
// bool property on `_UIBarBackground`.
void installUIBarBackground(hooks::Group& group) {
    group.hook<&BarBackground_layoutSubviews>("_UIBarBackground", "layoutSubviews")
        .hook<&BarBackground_setBackgroundColor>("_UIBarBackground", "setBackgroundColor:")
        .hook<&BarBackground_backgroundColor>("_UIBarBackground", "backgroundColor")
        .add<&BarBackground_enableNotification>("_UIBarBackground", "enableNotification:")
        .add<&BarBackground_disableNotification>("_UIBarBackground", "disableNotification:")
        .boolProperty("_UIBarBackground", "hasChangeListener");
}

// Only the layout pass is replaced; the bar style follows the mode at each layout.
void installUISearchBar(hooks::Group& group) {
    group.hook<&SearchBar_layoutSubviews>("UISearchBar", "layoutSubviews");
}

// Both the setter and the getter are replaced, so stored and reported colours agree while dark.
void installUIVisualEffectSubview(hooks::Group& group) {
    group.hook<&EffectSubview_setBackgroundColor>("_UIVisualEffectSubview", "setBackgroundColor:")
        .hook<&EffectSubview_backgroundColor>("_UIVisualEffectSubview", "backgroundColor");
}

// Only the setter is replaced, not the getter, so the picker reports whatever colour it stored.
void installUIDatePickerView(hooks::Group& group) {
    group.hook<&DatePicker_layoutSubviews>("_UIDatePickerView", "layoutSubviews")
        .hook<&DatePicker_setBackgroundColor>("_UIDatePickerView", "setBackgroundColor:");
}

// The layout pass re-applies the sheet's colour, and the setter and getter apply the alert-grey
// rule.
void installUISizeTrackingView(hooks::Group& group) {
    group.hook<&SizeTracking_layoutSubviews>("_UISizeTrackingView", "layoutSubviews")
        .hook<&SizeTracking_setBackgroundColor>("_UISizeTrackingView", "setBackgroundColor:")
        .hook<&SizeTracking_backgroundColor>("_UISizeTrackingView", "backgroundColor");
}

}  // namespace umbraneapps::generic

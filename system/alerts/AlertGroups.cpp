/*
 * Restyles system alert surfaces through method hooks in three sets. The first covers SpringBoard
 * quick-action menus and interface-action views, mostly through substituted colours and the dark
 * state handed to views and layers. The second covers alert, sheet, dimming and remote-alert views
 * in every host. The third covers every UIView and UILabel in prompt processes. Every hook calls
 * the previous implementation first, except the two setter hooks, which change the argument before
 * passing it on.
 */
#include "system/alerts/AlertGroups.h"

#include "common/Color.h"
#include "common/Foundation.h"
#include "system/StylingRecipes.h"
#include "system/ViewHelpers.h"

#include <string>

namespace umbranexi::alerts {

namespace {

using namespace views;

// Gates only the every-host and prompt hooks; the component hooks run whatever this flag says.
bool alertsOn() { return settings().enableAlerts; }

// No respondsTo check is made here, unlike styling::setText.
void setSubstituted(id object, const char* setter, id value) { send<void>(object, sel(setter), value); }

// --- action menus (components) ----------------------------------------------------------

void Platter_viewDidLoad(id self, SEL cmd) {
    hooks::previous<&Platter_viewDidLoad>(self, cmd);
    // Nearly black (0.05) in dark mode and nearly white (0.95) otherwise, both at alpha 0.2. The
    // colour is chosen once, when the view loads; this hook does not run again on a switch.
    double level = dark() ? 0.05 : 0.95;
    setBackground(get(self, "view"), color::rgba(level, level, level, 0.2));
}

// Tinted images are drawn as templates: white in dark mode, black otherwise.
void templateImage(id imageView) {
    id layer = layerOf(imageView);
    // Only image views whose layer already has a multiply colour count as tinted. Any other image
    // view keeps its image untouched.
    if (!send<id>(layer, sel("contentsMultiplyColor"))) return;
    send<void>(imageView, sel("setShouldForceTemplateImage:"), true);
    id image = get(imageView, "image");
    // Rendering mode 2 is UIKit's always-template mode, so the image draws in the tint colour.
    send<void>(imageView, sel("setImage:"), send<id>(image, sel("imageWithRenderingMode:"), 2L));
    setSubstituted(imageView, "setSubstitutedTintColor:", color::whiteColor());
    setSubstituted(imageView, "setCorrectTintColor:", color::black());
    send<void>(imageView, sel("setTintColor:"), color::black());
    setSubstituted(layer, "setSubstitutedCompositingFilter:", ns::string(""));
    handState(imageView);
    handState(layer);
}

void ActionView_setupSubviews(id self, SEL cmd) {
    hooks::previous<&ActionView_setupSubviews>(self, cmd);
    if (id imageView = iv(self, "_imageView")) templateImage(imageView);
    // The legibility-treated copies are hidden with alpha 0, leaving the plain image view and
    // title to show.
    if (id legibleImage = iv(self, "_legibilityTreatedImageView")) setAlpha(legibleImage, 0.0);
    if (id legibleTitle = iv(self, "_legibilityTreatedTitleLabel")) setAlpha(legibleTitle, 0.0);
}

void ActionView_setHighlighted(id self, SEL cmd, bool highlighted) {
    hooks::previous<&ActionView_setHighlighted>(self, cmd, highlighted);
    // Only a highlight in dark mode is darkened. Clearing the highlight leaves whatever background
    // the previous implementation set.
    if (highlighted && dark()) setBackground(self, color::rgba(0, 0, 0, 0.4));
}

void Keyline_didMoveToSuperview(id self, SEL cmd) {
    hooks::previous<&Keyline_didMoveToSuperview>(self, cmd);
    setSubstituted(self, "setSubstitutedBackgroundColor:", color::rgba(1, 1, 1, 0.3));
    handState(layerOf(self));
    handState(self);
}

void ActionLabel_applyVibrantStyling(id self, SEL cmd, id styling) {
    hooks::previous<&ActionLabel_applyVibrantStyling>(self, cmd, styling);
    // Only the inner label's layer gets the state, again each time vibrant styling is applied.
    if (id label = iv(self, "_label")) handState(layerOf(label));
}

// --- interface actions (components) -----------------------------------------------------

id LabelsView_newLabel(id self, SEL cmd) {
    id label = hooks::previous<&LabelsView_newLabel>(self, cmd);
    if (!label) return label;
    id layer = layerOf(label);
    handState(layer);
    setSubstituted(label, "setSubstitutedTextColor:", color::whiteColor());
    setSubstituted(layer, "setSubstitutedContentsMultiplyColor:", color::whiteColor());
    handState(layer);
    handState(label);
    return label;
}

id substituteSeparator(id separator) {
    // Both initialiser hooks pass through here, so a separator made either way gets the same
    // substitute: white 0.95 at alpha 0.25.
    if (!separator) return separator;
    handState(layerOf(separator));
    setSubstituted(separator, "setSubstitutedBackgroundColor:", color::white(0.95, 0.25));
    handState(separator);
    return separator;
}
id Separator_init(id self, SEL cmd) { return substituteSeparator(hooks::previous<&Separator_init>(self, cmd)); }
id Separator_initWithFilters(id self, SEL cmd, id filters, id colours, id modes) {
    return substituteSeparator(hooks::previous<&Separator_initWithFilters>(self, cmd, filters, colours, modes));
}

void substituteHighlight(id view) {
    // Both the reload hook and the getter hook pass through here, so a highlight view is restyled
    // each time it is fetched.
    if (!view) return;
    setSubstituted(view, "setSubstitutedBackgroundColor:", color::white(0, 0.15));
    handState(view);
}
void Representation_reloadHighlight(id self, SEL cmd) {
    hooks::previous<&Representation_reloadHighlight>(self, cmd);
    substituteHighlight(get(self, "backgroundHighlightView"));
}
id Representation_highlightView(id self, SEL cmd) {
    id view = hooks::previous<&Representation_highlightView>(self, cmd);
    substituteHighlight(view);
    return view;
}

// --- alert and sheet views (every host) -------------------------------------------------

void Dimming_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Dimming_layoutSubviews>(self, cmd);
    if (!alertsOn()) return;
    // Runs on every layout pass, so subviews added later are hidden too, and the view itself is
    // painted black.
    for (id subview : ns::items(get(self, "subviews"))) setHidden(subview, true);
    setBackground(self, color::black());
}

void CancelBackground_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&CancelBackground_layoutSubviews>(self, cmd);
    if (!alertsOn()) return;
    for (id subview : ns::items(get(self, "subviews"))) setBackground(subview, color::black());
}

void AlertView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&AlertView_layoutSubviews>(self, cmd);
    if (!alertsOn()) return;
    // Each label is looked up by ivar name. styling::setText skips one that is missing or that
    // lacks setTextColor:.
    for (const char* name : {"_titleLabel", "_messageLabel", "_detailMessageLabel"})
        styling::setText(iv(self, name), color::whiteColor());
}

// A null string never matches.
bool equals(id string, const char* text) { return string && ns::utf8(string) == text; }

void RemoteHost_viewDidLayoutSubviews(id self, SEL cmd) {
    hooks::previous<&RemoteHost_viewDidLayoutSubviews>(self, cmd);
    // Only the proximity status remote view is inverted, and it is inverted whatever the dark
    // state.
    if (!alertsOn() || !equals(get(self, "serviceClassName"), "ProximityStatusViewControllerProxy")) return;
    styling::inverted(get(self, "view"));
}

void RemoteContent_viewDidAppear(id self, SEL cmd, bool animated) {
    hooks::previous<&RemoteContent_viewDidAppear>(self, cmd, animated);
    // Unlike the proximity view, these two sign-in alerts are inverted only in dark mode.
    if (!alertsOn() || !dark()) return;
    id service = get(self, "serviceBundleIdentifier");
    if (equals(service, "com.apple.AuthKitUI.AKLocationSignInAlert") ||
        equals(service, "com.apple.AuthKitUI.AKSecondFactorAlert"))
        styling::inverted(get(self, "view"));
}

// --- prompt processes (alert extensions) ------------------------------------------------

double screenWidth() {
    id screen = send<id>(host::lookUpClass("UIScreen"), sel("mainScreen"));
    // Without a main screen the width is 0. No view then counts as narrower, so
    // PromptView_setBackgroundColor passes colours through unchanged.
    return screen ? send<CGRect>(screen, sel("bounds")).size.width : 0.0;
}

void PromptView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&PromptView_layoutSubviews>(self, cmd);
    // Sends the view's own background colour back through the setter, so the hook below tests it
    // again against the frame the view now has.
    if (alertsOn()) setBackground(self, get(self, "backgroundColor"));
}

// Cards narrower than the screen are opaque black; full-width views keep theirs.
void PromptView_setBackgroundColor(id self, SEL cmd, id colour) {
    // For example, on a 375-point screen a 270-point card turns black while a 375-point view keeps
    // its colour. The test runs on each set, against the current frame.
    if (alertsOn() && send<CGRect>(self, sel("frame")).size.width < screenWidth()) colour = color::white(0, 1);
    hooks::previous<&PromptView_setBackgroundColor>(self, cmd, colour);
}

void PromptLabel_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&PromptLabel_layoutSubviews>(self, cmd);
    if (alertsOn()) styling::setText(self, color::whiteColor());
}

void PromptLabel_setTextColor(id self, SEL cmd, id colour) {
    // Every colour set while the flag is on becomes white. The layout hook's styling::setText call
    // also passes through here.
    hooks::previous<&PromptLabel_setTextColor>(self, cmd, alertsOn() ? color::whiteColor() : colour);
}

}  // namespace

void installComponents(hooks::Group& g) {
    g.hook<&Platter_viewDidLoad>("SBUIActionPlatterViewController", "viewDidLoad")
        .hook<&ActionView_setupSubviews>("SBUIActionView", "_setupSubviews")
        .hook<&ActionView_setHighlighted>("SBUIActionView", "setHighlighted:")
        .hook<&Keyline_didMoveToSuperview>("SBUIActionKeylineView", "didMoveToSuperview")
        .hook<&ActionLabel_applyVibrantStyling>("SBUIActionViewLabel", "mt_applyVibrantStyling:")
        .hook<&LabelsView_newLabel>("_UIInterfaceActionLabelsPropertyView", "_newLabel")
        .hook<&Separator_init>("_UIInterfaceActionBlendingSeparatorView", "init")
        .hook<&Separator_initWithFilters>("_UIInterfaceActionBlendingSeparatorView",
                                          "initWithTopLevelFilters:compositingColors:compositingFilterModes:")
        .hook<&Representation_reloadHighlight>("_UIInterfaceActionSystemRepresentationView",
                                               "_reloadBackgroundHighlightView")
        .hook<&Representation_highlightView>("_UIInterfaceActionSystemRepresentationView",
                                             "backgroundHighlightView");
}

void installAlertExtensionsGroup(hooks::Group& g) {
    // These are hooked on the base classes, so every view and label in the process passes through
    // the four hooks once the group is installed.
    g.hook<&PromptView_layoutSubviews>("UIView", "layoutSubviews")
        .hook<&PromptView_setBackgroundColor>("UIView", "setBackgroundColor:")
        .hook<&PromptLabel_layoutSubviews>("UILabel", "layoutSubviews")
        .hook<&PromptLabel_setTextColor>("UILabel", "setTextColor:");
}

// Each of these five hooks returns right after the previous implementation while the alerts flag
// is off, so installing them in every host changes nothing until it is on.
void installEveryHost(hooks::Group& g) {
    g.hook<&Dimming_layoutSubviews>("_UIDimmingKnockoutBackdropView", "layoutSubviews")
        .hook<&CancelBackground_layoutSubviews>("_UIAlertControlleriOSActionSheetCancelBackgroundView",
                                                "layoutSubviews")
        .hook<&AlertView_layoutSubviews>("_UIAlertControllerView", "layoutSubviews")
        .hook<&RemoteHost_viewDidLayoutSubviews>("_SBRemoteAlertHostViewController", "viewDidLayoutSubviews")
        .hook<&RemoteContent_viewDidAppear>("_SBRemoteAlertContentHostViewController", "viewDidAppear:");
}

}  // namespace umbranexi::alerts

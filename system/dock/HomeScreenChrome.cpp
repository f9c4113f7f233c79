// The rest of the home screen's furniture: the page dots and the editing done
// button inverted in dark mode, the volume and brightness HUD given a dark
// blur, and blurred icon backgrounds kept from restyling what they hold.
#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Host.h"
#include "system/Settings.h"
#include "system/StylingRecipes.h"
#include "system/ViewHelpers.h"
#include "system/dock/HomeScreenParts.h"

namespace umbranexi::dock {

namespace {

using namespace views;

// --- page dots ------------------------------------------------------------------

void PageControl_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&PageControl_layoutSubviews>(self, cmd);
    if (!settings().pageDots) return;
    if (dark()) styling::inverted(self);
    listener::registerNotificationListener(self);
}

void PageControl_enableNotification(id self, SEL, id) { styling::inverted(self); }
void PageControl_disableNotification(id self, SEL, id) { styling::clearFilters(self); }

// --- editing done button -----------------------------------------------------------

void EditingDoneButton_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&EditingDoneButton_layoutSubviews>(self, cmd);
    if (dark())
        styling::inverted(self);
    else
        styling::clearFilters(self);
}

// --- volume and brightness HUD ---------------------------------------------------------

template <class T>
void set(id settings, const char* setter, T value) {
    send<void>(settings, sel(setter), value);
}

// The dark blur, in the order the host's settings expect it.
void applyHUDRecipe(id s) {
    set(s, "setColorBurnTintAlpha:", 0.3);
    set(s, "setColorBurnTintLevel:", 0.0);
    set(s, "setColorOffsetAlpha:", 1.0);
    set(s, "setColorTint:", color::rgba(0.3, 0.3, 0.3, 0.1));
    set(s, "setColorTintAlpha:", 1.0);
    set(s, "setColorTintMaskAlpha:", 1.0);
    set(s, "setUsesColorBurnTintView:", true);
    set(s, "setUsesColorOffset:", true);
    set(s, "setUsesColorTintView:", true);
    set(s, "setDarkeningTintAlpha:", 0.5);
    set(s, "setDarkeningTintBrightness:", 0.35);
    set(s, "setDarkeningTintHue:", 0.8);
    set(s, "setDarkeningTintSaturation:", 0.0);
    set(s, "setUsesDarkeningTintView:", true);
    set(s, "setGrayscaleTintAlpha:", 0.9);
    set(s, "setGrayscaleTintLevel:", 1.0);
    set(s, "setLightenGrayscaleWithSourceOver:", true);
    set(s, "setUsesGrayscaleTintView:", true);
    set(s, "setSaturationDeltaFactor:", 1.8);
    set(s, "setLightenGrayscaleWithSourceOver:", true);
    set(s, "setBlurRadius:", 35.0);
    set(s, "setAppliesOutputSettingsAutomatically:", true);
}

// Dark mode only: switching back leaves the recipe until the host replaces
// the settings.
void HUD_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&HUD_layoutSubviews>(self, cmd);
    if (!dark()) return;
    id backdrop = host::ivar(self, "_backdropView");
    if (!backdrop) return;
    send<void>(backdrop, sel("setAlpha:"), 1.0);
    id outputSettings = host::ivar(backdrop, "_outputSettings");
    if (!outputSettings) return;
    applyHUDRecipe(outputSettings);
    send<void>(backdrop, sel("transitionToSettings:"), outputSettings);
}

// --- blurred icon backgrounds --------------------------------------------------------

void IconBlurryBackground_didAddSubview(id, SEL, id) {}

}  // namespace

void installPageDots(hooks::Group& group) {
    group.hook<&PageControl_layoutSubviews>("SBIconListPageControl", "layoutSubviews")
        .add<&PageControl_enableNotification>("SBIconListPageControl", "enableNotification:")
        .add<&PageControl_disableNotification>("SBIconListPageControl", "disableNotification:")
        .boolProperty("SBIconListPageControl", "hasChangeListener");
}

void installChrome(hooks::Group& group) {
    group.hook<&EditingDoneButton_layoutSubviews>("SBEditingDoneButton", "layoutSubviews")
        .hook<&HUD_layoutSubviews>("SBHUDView", "layoutSubviews")
        .hook<&IconBlurryBackground_didAddSubview>("SBIconBlurryBackgroundView", "didAddSubview:");
}

}  // namespace umbranexi::dock

#include "settings/SystemSettingsMirror.h"

#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace pages {

namespace {

using namespace prefs::key;

// The settings loader's keys, then the custom blur values (the two overlay
// alphas are taken only from a blur profile, so they are not among them).
constexpr std::array<std::string_view, 34> kSystemKeys = {
    kEnabled, kLightCC, kDarkFolders, kEnableDock, kEnableWidgets, kEnableNotifications, kEnableMedia,
    kToggleEclipse, kPageDots, kWhiteHeaders, kEnableAlerts, kHijackSnap, kDarkKeyboard, kIgnoreAirPods,
    kEnableCustomBlur,
    kUsesColorBurnTintView, kUsesColorTintView, kUsesDarkeningTintView, kUsesGrayscaleTintView, kUsesColorOffset,
    kLightenGrayscaleWithSourceOver, kColorBurnTintAlpha, kColorBurnTintLevel, kColorOffsetAlpha, kDarkeningTintHue,
    kDarkeningTintSaturation, kColorTintAlpha, kColorTintMaskAlpha, kDarkeningTintAlpha, kDarkeningTintBrightness,
    kGrayscaleTintAlpha, kGrayscaleTintLevel, kSaturationDeltaFactor, kBlurRadius,
};

}  // namespace

bool isSystemSettingsKey(const std::string& key) {
    return std::find(kSystemKeys.begin(), kSystemKeys.end(), key) != kSystemKeys.end();
}

void mirrorSetting(const std::string& identifier, const std::string& key, const plist::Value& value) {
    if (identifier != prefs::kSettingsIdentifier || !isSystemSettingsKey(key)) return;
    prefs::setValueInFile(prefs::kSystemSettingsFile, key, value);
}

}  // namespace pages

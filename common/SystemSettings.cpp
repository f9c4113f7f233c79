/*
 * Holds the table the system library reads its flags by, and the test for which keys belong in the
 * system settings file. Each table row pairs a stored key with its fallback and the SystemFlags
 * member it sets. isSystemSettingsKey looks in that table and in the blur keys.
 */
#include "common/SystemSettings.h"

#include "common/Host.h"
#include "common/ProfileFiles.h"
#include "common/SettingsPaths.h"

#include <algorithm>

namespace prefs {

using namespace key;
// The fallback column is the value a flag takes when its key is absent, so "enabled" defaults to
// on and "lightCC" to off.
const std::array<SystemFlagKey, 15> kSystemFlagKeys = {{
    {kEnabled, true, &SystemFlags::darkModeEnabled},
    {kLightCC, false, &SystemFlags::lightCC},
    {kDarkFolders, true, &SystemFlags::darkFolders},
    {kEnableDock, true, &SystemFlags::enableDock},
    {kEnableWidgets, true, &SystemFlags::enableWidgets},
    {kEnableNotifications, true, &SystemFlags::enableNotifications},
    {kEnableMedia, true, &SystemFlags::enableMedia},
    {kToggleEclipse, false, &SystemFlags::toggleEclipse},
    {kPageDots, false, &SystemFlags::pageDots},
    {kWhiteHeaders, false, &SystemFlags::whiteHeaders},
    {kEnableAlerts, true, &SystemFlags::enableAlerts},
    {kHijackSnap, false, &SystemFlags::hijackSnap},
    {kDarkKeyboard, true, &SystemFlags::darkKeyboard},
    {kIgnoreAirPods, false, &SystemFlags::ignoreAirPods},
    {kEnableCustomBlur, false, &SystemFlags::enableCustomBlur},
}};

// This is a linear scan of fifteen flags, then the blur keys. For example, "currentProfile"
// matches neither and gives false.
bool isSystemSettingsKey(std::string_view key) {
    return std::any_of(kSystemFlagKeys.begin(), kSystemFlagKeys.end(), [&](const auto& f) { return key == f.key; }) ||
           std::any_of(profiles::kBlurKeys.begin(), profiles::kBlurKeys.end(),
                       [&](const auto& b) { return key == b.key; });
}

void publishDarkModeState(bool on) { host::setPreferenceValue(kDarkModePreferenceKey, on, kPreferenceDomain); }

}  // namespace prefs

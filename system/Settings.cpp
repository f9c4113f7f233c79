#include "system/Settings.h"

#include "common/NotificationNames.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "system/UmbraneXI.h"

namespace umbranexi {

namespace {

struct BooleanKey {
    const char* key;
    bool fallback;
    bool Settings::*value;
};

// In the order they are read.
constexpr BooleanKey kBooleans[] = {
    {"enabled", true, &Settings::darkModeEnabled},
    {"lightCC", false, &Settings::lightCC},
    {"darkFolders", true, &Settings::darkFolders},
    {"enableDock", true, &Settings::enableDock},
    {"enableWidgets", true, &Settings::enableWidgets},
    {"enableNotifications", true, &Settings::enableNotifications},
    {"enableMedia", true, &Settings::enableMedia},
    {"toggleEclipse", false, &Settings::toggleEclipse},
    {"pageDots", false, &Settings::pageDots},
    {"whiteHeaders", false, &Settings::whiteHeaders},
    {"enableAlerts", true, &Settings::enableAlerts},
    {"hijackSnap", false, &Settings::hijackSnap},
    {"darkKeyboard", true, &Settings::darkKeyboard},
    {"ignoreAirPods", false, &Settings::ignoreAirPods},
    {"enableCustomBlur", false, &Settings::enableCustomBlur},
};

void reloadSettings(const char*) { loadSettings(); }

}  // namespace


void loadSettings() {
    Settings& s = settings();
    const plist::Dict stored = prefs::settingsDictionary(prefs::kSystemSettingsFile);
    for (const BooleanKey& b : kBooleans) s.*b.value = prefs::boolForKey(stored, b.key, b.fallback);
    s.profile =
        prefs::stringForKey(prefs::settingsDictionary(prefs::kProfileSelectionFile), "currentProfile", "Original");
    publishDarkModeState();
}

void publishDarkModeState() {
    host::setPreferenceValue(prefs::kDarkModePreferenceKey, settings().darkModeEnabled, prefs::kPreferenceDomain);
}

void initialiseSettings() {
    host::darwinObserve(names::kSettingsChanged, reloadSettings, host::Delivery::Coalesce);
    loadSettings();
}

}  // namespace umbranexi

/*
 * Fills the process-wide settings from the system settings file and the profile selection file,
 * then republishes the dark-mode state. A coalesced Darwin observer reruns this load on each
 * settings-changed notice.
 */
#include "system/Settings.h"

#include "common/NotificationNames.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "common/SystemSettings.h"
#include "system/UmbraneXI.h"

namespace umbranexi {

namespace {

void reloadSettings(const char*) { loadSettings(); }

}  // namespace

void loadSettings() {
    Settings& s = settings();
    const plist::Dict stored = prefs::settingsDictionary(prefs::kSystemSettingsFile);
    // Each table entry pairs a key with a member pointer into the flags. A key absent from the
    // stored dictionary takes that entry's fallback.
    for (const prefs::SystemFlagKey& f : prefs::kSystemFlagKeys)
        s.*f.value = prefs::boolForKey(stored, f.key, f.fallback);
    s.profile = prefs::stringForKey(prefs::settingsDictionary(prefs::kProfileSelectionFile),
                                    prefs::key::kCurrentProfile, prefs::kOriginalProfile);
    publishDarkModeState();
}

void publishDarkModeState() { prefs::publishDarkModeState(settings().darkModeEnabled); }

void initialiseSettings() {
    host::darwinObserve(names::kSettingsChanged, reloadSettings, host::Delivery::Coalesce);
    loadSettings();
}

}  // namespace umbranexi

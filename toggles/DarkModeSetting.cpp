/*
 * Reads the settings file's enabled flag afresh on each call, defaulting to on.
 */
#include "toggles/DarkModeSetting.h"

#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"

namespace toggles {

bool darkModeSetting() {
    return prefs::boolForKey(prefs::settingsDictionary(prefs::kSettingsFile), prefs::key::kEnabled, true);
}

}  // namespace toggles

/*
 * Forwards a change to the system settings file only when the identifier is the settings file's
 * and prefs::isSystemSettingsKey accepts the key; otherwise it returns without writing anything.
 */
#include "settings/SystemSettingsMirror.h"

#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "common/SystemSettings.h"

namespace pages {

void mirrorSetting(const std::string& identifier, const std::string& key, const plist::Value& value) {
    if (identifier != prefs::kSettingsIdentifier || !prefs::isSystemSettingsKey(key)) return;
    prefs::setValueInFile(prefs::kSystemSettingsFile, key, value);
}

}  // namespace pages

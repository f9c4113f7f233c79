// The system library reads its flags and custom blur values from a file of
// its own (the system settings file), which the pages' rows do not write.
// So that "Respring to enact changes." holds, every change a row makes to
// such a key in the settings file is repeated, with the same value, in the
// system settings file. The settings file itself is written first, by the
// row, exactly as before.
#pragma once

#include "common/PropertyList.h"

#include <string>

namespace pages {

// Repeats a change of `key` in the settings file into the system settings
// file (whole-file atomic write, other keys kept). Nothing for other files, or
// for keys the system library does not load (prefs::isSystemSettingsKey).
void mirrorSetting(const std::string& identifier, const std::string& key, const plist::Value& value);

}  // namespace pages

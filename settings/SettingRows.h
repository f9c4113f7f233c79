// Rows bound to the settings file ("com.harrowdel.UmbraneXIprefs.settings"),
// as every page of the bundle makes them. Each one also repeats the changes
// the user makes into the system settings file (SystemSettingsMirror.h).
#pragma once

#include "common/Runtime.h"

namespace pages {

id settingSwitch(const char* key, bool fallback, const char* header, const char* subtitle);
id settingSlider(const char* key, const char* title, double maximum);
// Shows "#FF000" while the key is missing.
id settingColor(const char* key, const char* header);

}  // namespace pages

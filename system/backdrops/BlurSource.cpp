/*
 * Picks the blur values for a new substitute backdrop: the cached system settings file when custom
 * blur is on, otherwise the backdrop part of the selected blur profile.
 */
#include "system/backdrops/BlurSource.h"

#include "common/CachedFile.h"
#include "common/SettingsPaths.h"
#include "system/Settings.h"

namespace umbranexi::backdrops {

profiles::BlurValues substituteBlurValues() {
    const Settings& s = settings();
    if (s.enableCustomBlur) return prefs::cachedValue<profiles::blurValues>({prefs::kSystemSettingsFile});
    return profiles::readBlurProfile(s.profile).backdrop;
}

}  // namespace umbranexi::backdrops

#include "system/backdrops/BlurSource.h"

#include "common/CachedFile.h"
#include "common/SettingsPaths.h"
#include "system/Settings.h"

namespace umbranexi::backdrops {

profiles::BlurValues substituteBlurValues() {
    const Settings& s = settings();
    if (s.enableCustomBlur) return profiles::blurValues(*prefs::cachedDictionary(prefs::kSystemSettingsFile));
    return profiles::readBlurProfile(s.profile).backdrop;
}

OverlayAlphas overlayAlphas() {
    const profiles::BlurProfile& profile = profiles::readBlurProfile(settings().profile);
    return {profile.headerOverlayAlpha, profile.bodyOverlayAlpha};
}

}  // namespace umbranexi::backdrops

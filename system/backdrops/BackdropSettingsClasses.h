// The two backdrop-settings classes the library makes at run time under
// `_UIBackdropViewSettingsATVAdaptiveLighten`, in SpringBoard only:
// `ZPHBackdropViewSettings` (the dark substitute, from the blur profile or the
// custom blur values) and `UMBBackdropViewLightSettings` (the substitute of a
// Control Center material while light Control Center is on). Each overrides
// `setDefaultValues`, which the host runs from `initWithDefaultValues`.
#pragma once

#include "common/Hooks.h"

namespace umbranexi::backdrops {

inline constexpr const char* kDarkSettingsClass = "ZPHBackdropViewSettings";
inline constexpr const char* kLightSettingsClass = "UMBBackdropViewLightSettings";

// Creates both classes (light first), hooks `setDefaultValues` on each before
// registering it. Does nothing where the base class is missing.
void createSettingsClasses(hooks::Group& group);

// A new settings object of the named class filled by `initWithDefaultValues`
// (autoreleased); none when the process lacks the class.
id makeSettings(const char* className);

}  // namespace umbranexi::backdrops

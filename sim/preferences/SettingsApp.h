// The Settings application's side of the preference bundles: a window with a
// navigation controller, and bundles in "/Library/PreferenceBundles/" loaded
// (NSBundle) when their page is opened, whose "NSPrincipalClass" is the page.
#pragma once

#include "common/Runtime.h"

#include <string>

namespace sim::preferences {

inline constexpr char kPreferenceBundlesFolder[] = "/Library/PreferenceBundles/";

// In the Settings process: its navigation controller, made (with the key
// window) on first use.
id settingsNavigationController();

// Loads the bundle NAME.bundle (once), makes its principal page and pushes it
// on the Settings navigation controller, not animated. None when the bundle,
// its library or its page class is missing.
id openPreferenceBundle(const std::string& bundleName);

}  // namespace sim::preferences

// The system library's process-wide settings values: the dark-mode state, one
// feature flag per area of the interface and the selected blur profile.
// Hooks read them each time they run:
//
//   if (!umbranexi::settings().enableDock) return;
//   bool dark = umbranexi::settings().darkModeEnabled;
#pragma once

#include "common/Host.h"
#include "common/SystemSettings.h"

#include <string>

namespace umbranexi {

// The flags as loaded from the system settings file (common/SystemSettings.h
// names their keys and fallbacks), and the selected blur profile.
struct Settings : host::SlotBase, prefs::SystemFlags {
    std::string profile = "Original";
};

// This process's values (all NO and "Original" until the loader first runs).
inline Settings& settings() { return host::processState<Settings>(); }

// Re-reads every value from the system settings file and the profile
// selection file, then publishes "HRDDarkModeEnabled".
void loadSettings();

// Publishes the current dark-mode state as "HRDDarkModeEnabled".
void publishDarkModeState();

}  // namespace umbranexi

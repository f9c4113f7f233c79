// What the system library loads from its own settings file (the system settings
// file): its feature flags, each with its fallback, and the custom blur values
// (profiles::kBlurKeys). The one table both the library's loader and the
// settings pages' mirror into that file are derived from.
#pragma once

#include <array>
#include <string_view>

namespace prefs {

struct SystemFlags {
    bool darkModeEnabled = false;
    bool lightCC = false;
    bool darkFolders = false;
    bool enableDock = false;
    bool enableWidgets = false;
    bool enableNotifications = false;
    bool enableMedia = false;
    bool toggleEclipse = false;
    bool pageDots = false;
    bool whiteHeaders = false;
    bool enableAlerts = false;
    bool hijackSnap = false;
    bool darkKeyboard = false;
    bool ignoreAirPods = false;
    bool enableCustomBlur = false;
};

struct SystemFlagKey {
    const char* key;
    bool fallback;
    bool SystemFlags::*value;
};
// In the order they are read.
extern const std::array<SystemFlagKey, 15> kSystemFlagKeys;

// True for the keys the system library loads from the system settings file:
// its flags and the custom blur values ("currentProfile" lives in the profile
// selection file, and the two overlay alphas come only from a blur profile).
bool isSystemSettingsKey(std::string_view key);

// Publishes the dark-mode state as the application preference value
// "HRDDarkModeEnabled" for other software.
void publishDarkModeState(bool on);

}  // namespace prefs

// A device folder: the file system of a simulated device kept on disk between
// commands, so that a person can toggle, change settings and render again.
// A folder becomes a device folder when a command first uses it; a folder that
// holds other files is refused rather than written into.
#pragma once

#include "sim/device/Device.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace cli {

// The folder commands use when --root is not given.
inline constexpr const char* kDefaultRoot = "umbrane-device";

// The bundle identifiers the demo device runs and themes.
inline constexpr const char* kDemoApplication = "com.example.journal";

struct DeviceSettings {
    CGSize screen{375, 667};
};

// Opens the device folder at `root`, creating and preparing it when it is
// missing or empty. Throws Failure for a folder that is not a device.
std::unique_ptr<sim::Device> openDevice(const std::filesystem::path& root, const DeviceSettings& settings = {});

// Parses "375x667"; throws Failure on anything else.
CGSize parseScreen(const std::string& text);

// What a device folder says about dark mode and the selected profiles.
struct DarkModeState {
    bool systemLibrary = true;               // "enabled" in the system settings file
    bool systemLibraryExplicit = false;      // false: the key is missing (the default applies)
    bool settings = true;                    // "enabled" in the settings file (toggles, applications)
    bool settingsExplicit = false;
    std::optional<bool> published;           // "HRDDarkModeEnabled"
    std::string blurProfile = "Original";
    std::string appProfile = "True Dark";
};
DarkModeState readState(sim::Device& device);

// Writes "enabled" into the settings file and the system settings file, as a
// person would before a respring, so the libraries load in that mode.
void setStartingMode(sim::Device& device, bool dark);

// Records the selected blur or app profile; throws Failure when the device has
// no such built-in profile (the message lists the ones it has).
void selectBlurProfile(sim::Device& device, const std::string& name);
void selectAppProfile(sim::Device& device, const std::string& name);

// Names of the built-in profiles on the device, sorted.
std::vector<std::string> blurProfiles(sim::Device& device);
std::vector<std::string> appProfiles(sim::Device& device);

}  // namespace cli

// A device folder: the file system of a simulated device kept on disk between
// commands, so that a person can toggle, change settings and render again.
// A folder becomes a device folder when a command first uses it; a folder that
// holds other files is refused rather than written into.
#pragma once

#include "sim/device/Device.h"
#include "sim/device/DeviceLock.h"

#include <chrono>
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

// What a command does with a device folder. A command that changes it holds
// the folder's lock (sim/device/DeviceLock.h) for as long as it has the device
// open; one that only reads takes no lock and writes nothing.
enum class Access { Read, Change };

// A device folder opened by a command, with the folder's lock while it is
// open to change. The device goes before the lock.
class OpenDevice {
public:
    OpenDevice(sim::DeviceLock lock, std::unique_ptr<sim::Device> device)
        : lock_(std::move(lock)), device_(std::move(device)) {}
    sim::Device& operator*() const { return *device_; }
    sim::Device* operator->() const { return device_.get(); }
    bool locked() const { return lock_.held(); }

private:
    sim::DeviceLock lock_;
    std::unique_ptr<sim::Device> device_;
};

// Opens the device folder at `root`, creating and preparing it when it is
// missing or empty (which changes it, whatever `access` says). Throws Failure
// for a folder that is not a device, and for one whose lock another command
// holds past the lock wait.
OpenDevice openDevice(const std::filesystem::path& root, const DeviceSettings& settings = {},
                      Access access = Access::Change);

// How long a command waits for the lock of a busy device folder.
void setLockWait(std::chrono::milliseconds wait);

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
// The same check alone, for a command that refuses before it changes anything.
void checkBlurProfile(sim::Device& device, const std::string& name);
void checkAppProfile(sim::Device& device, const std::string& name);

// Names of the built-in profiles on the device, sorted.
std::vector<std::string> blurProfiles(sim::Device& device);
std::vector<std::string> appProfiles(sim::Device& device);

}  // namespace cli

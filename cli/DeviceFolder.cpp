#include "cli/DeviceFolder.h"

#include "cli/Failure.h"
#include "sim/foundation/Printable.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "loader/DeviceImage.h"
#include "sim/applist/ApplicationList.h"
#include "sim/apps/OutsideApps.h"
#include "sim/apps/ThirdPartyApps.h"
#include "sim/foundation/PropertyListFile.h"

#include <algorithm>
#include <cstring>
#include <regex>

namespace cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = ".umbrane-device";
constexpr const char* kSettings = prefs::kSettingsFile;
constexpr const char* kSystemSettings = prefs::kSystemSettingsFile;
constexpr const char* kApplicationList = prefs::kAppListFile;
constexpr const char* kProfileSelection = prefs::kProfileSelectionFile;
constexpr const char* kBlurProfiles = prefs::kBlurProfilesDirectory;
constexpr const char* kAppProfiles = prefs::kAppProfilesDirectory;
// Where the published dark-mode value lives: the domain's preference list.
const std::string kPreferences = std::string(prefs::kPreferencesDirectory) + prefs::kPreferenceDomain + ".plist";

plist::Dict read(sim::Device& device, const std::string& path) {
    return sim::readPropertyListFile(device.files(), path).value_or(plist::Dict{});
}

// Sets one key, keeping the others. A property list that is not a dictionary,
// or holds what a rewrite would change, is left alone: the write refuses it.
void setKey(sim::Device& device, const std::string& path, const std::string& key, plist::Value value) {
    plist::Dict dict = read(device, path);
    // An unreadable file is moved aside by the write, never lost.
    dict.set(key, std::move(value));
    if (!sim::writePropertyListFile(plist::Value(dict), device.files(), path))
        throw Failure("cannot write " + device.files().failedWrites().back());
}

// A switch as the libraries read it; none when the key is missing or its
// value has no boolean conversion (the reader's default then applies).
std::optional<bool> boolKey(const plist::Dict& dict, const std::string& key) {
    const plist::Value* v = dict.get(key);
    return v ? prefs::boolValue(*v) : std::nullopt;
}

std::vector<std::string> profileNames(sim::Device& device, const std::string& folder) {
    std::vector<std::string> names, entries;
    device.files().list(folder, entries);
    for (const fs::path entry : entries)
        if (entry.extension() == ".plist") names.push_back(entry.stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

// A fresh device: the user's list on the applications page is the default
// list (which has the browser) with the demo application, the package
// manager, Calendar, Instagram, the tide table and Chrome ticked too, so the
// application library themes each as it launches. (The enabled-applications
// file comes with the libraries and lists every installed application.)
void prepare(sim::Device& device) {
    plist::Array apps;
    for (const std::string& bundleIdentifier : sim::applist::defaultList()) apps.emplace_back(bundleIdentifier);
    apps.emplace_back(kDemoApplication);
    for (const char* outside : {sim::apps::kCydiaIdentifier, sim::apps::kCalendarIdentifier,
                                sim::apps::kInstagramIdentifier, sim::apps::kTideTableIdentifier,
                                sim::apps::kChromeIdentifier})
        apps.emplace_back(outside);
    setKey(device, kApplicationList, "Enabled Apps", apps);
}

void check(sim::Device& device, const std::string& name, const std::string& folder, const char* kind) {
    std::vector<std::string> names = profileNames(device, folder);
    if (std::find(names.begin(), names.end(), name) == names.end())
        throw Failure("no " + std::string(kind) + " profile named " + sim::quoted(name) + " (the device has: " + joined(names) +
                      ")");
}

void select(sim::Device& device, const std::string& key, const std::string& name, const std::string& folder,
            const char* kind) {
    check(device, name, folder, kind);
    setKey(device, kProfileSelection, key, name);
}

}  // namespace

namespace {

std::chrono::milliseconds lockWait = sim::DeviceLock::kDefaultWait;

// A folder the command may make a device of: missing, or holding nothing but
// the lock file.
bool isFresh(const fs::path& root) {
    std::error_code ec;
    if (!fs::exists(root, ec)) return true;
    for (const auto& entry : fs::directory_iterator(root, ec))
        if (entry.path().filename() != sim::DeviceLock::kFileName) return false;
    return true;
}

sim::DeviceLock lockFolder(const fs::path& root) {
    sim::DeviceLock lock;
    int error = lock.acquire(root, lockWait);
    if (error == EWOULDBLOCK)
        throw Failure("the device folder " + root.string() + " is busy: another command has changed it for " +
                      std::to_string(lockWait.count() / 1000) + " s; nothing was changed");
    if (error) throw Failure("cannot lock the device folder " + root.string() + ": " + std::strerror(error));
    return lock;
}

}  // namespace

void setLockWait(std::chrono::milliseconds wait) { lockWait = wait; }

OpenDevice openDevice(const fs::path& root, const DeviceSettings& settings, Access access) {
    std::error_code ec;
    bool exists = fs::exists(root, ec);
    if (exists && !fs::is_directory(root, ec)) throw Failure(root.string() + " is a file, not a device folder");
    bool fresh = isFresh(root);
    if (!fresh && !fs::exists(root / kMarker, ec))
        throw Failure(root.string() + " is not a device folder (it holds other files); choose an empty or new folder");

    // Making a device changes the folder, whatever the command does next.
    sim::DeviceLock lock;
    if (access == Access::Change || fresh) {
        fs::create_directories(root, ec);
        if (ec) throw Failure("cannot make the device folder " + root.string() + ": " + ec.message());
        lock = lockFolder(root);
        // Another command may have made it a device while this one waited.
        fresh = isFresh(root);
        if (!fresh && !fs::exists(root / kMarker, ec))
            throw Failure(root.string() + " is not a device folder (it holds other files); choose an empty or new folder");
    }

    sim::DeviceOptions options;
    options.root = fs::absolute(root);
    options.screen = settings.screen;
    options.readOnly = !lock.held();
    auto device = loader::makeDevice(options);
    if (fresh) {
        if (int error = device->files().write(kMarker, "A simulated device with Umbrane installed; see `umbrane --help`.\n"))
            throw Failure("cannot write " + (root / kMarker).string() + ": " + std::strerror(error));
        prepare(*device);
    }
    return OpenDevice(std::move(lock), std::move(device));
}

CGSize parseScreen(const std::string& text) {
    static const std::regex shape(R"((\d{2,4})x(\d{2,4}))");
    std::smatch m;
    if (!std::regex_match(text, m, shape)) throw Failure("screen size must look like 375x667, not " + sim::quoted(text));
    double w = std::stod(m[1]), h = std::stod(m[2]);
    if (w < 200 || h < 200 || w > 2000 || h > 2000)
        throw Failure("screen size " + text + " is out of range (200 to 2000 points a side)");
    return {w, h};
}

DarkModeState readState(sim::Device& device) {
    DarkModeState state;
    if (auto v = boolKey(read(device, kSystemSettings), "enabled")) {
        state.systemLibrary = *v;
        state.systemLibraryExplicit = true;
    }
    if (auto v = boolKey(read(device, kSettings), "enabled")) {
        state.settings = *v;
        state.settingsExplicit = true;
    }
    state.published = boolKey(read(device, kPreferences), "HRDDarkModeEnabled");
    plist::Dict selection = read(device, kProfileSelection);
    state.blurProfile = prefs::stringForKey(selection, prefs::key::kCurrentProfile, prefs::kOriginalProfile);
    state.appProfile = prefs::stringForKey(selection, prefs::key::kCurrentAppProfile, prefs::kTrueDarkProfile);
    return state;
}

void setStartingMode(sim::Device& device, bool dark) {
    setKey(device, kSettings, "enabled", dark);
    setKey(device, kSystemSettings, "enabled", dark);
}

void selectBlurProfile(sim::Device& device, const std::string& name) {
    select(device, "currentProfile", name, kBlurProfiles, "blur");
}

void selectAppProfile(sim::Device& device, const std::string& name) {
    select(device, "currentAppProfile", name, kAppProfiles, "app");
}

void checkBlurProfile(sim::Device& device, const std::string& name) { check(device, name, kBlurProfiles, "blur"); }
void checkAppProfile(sim::Device& device, const std::string& name) { check(device, name, kAppProfiles, "app"); }

std::vector<std::string> blurProfiles(sim::Device& device) { return profileNames(device, kBlurProfiles); }
std::vector<std::string> appProfiles(sim::Device& device) { return profileNames(device, kAppProfiles); }

}  // namespace cli

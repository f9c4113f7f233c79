#include "loader/BuiltInProfiles.h"

#include "common/SettingsPaths.h"
#include "sim/foundation/FileOperations.h"

#include <stdexcept>

namespace loader {

namespace {

void copyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        if (!entry.is_regular_file() || entry.path().extension() != prefs::kProfileExtension) continue;
        std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace

std::filesystem::path builtInProfilesSource() { return std::filesystem::path(UMBRANE_SOURCE_DIR) / "settings/profiles"; }

void installBuiltInProfiles(sim::Device& device) {
    std::filesystem::path source = builtInProfilesSource();
    if (!std::filesystem::is_directory(source))
        throw std::runtime_error("the built-in profiles are missing: " + source.string());
    copyFolder(source / "blur", device.hostPath(prefs::kBlurProfilesDirectory));
    copyFolder(source / "app", device.hostPath(prefs::kAppProfilesDirectory));
    std::filesystem::create_directories(device.hostPath(prefs::kPreferencesDirectory));
    sim::noteFileChange();
}

}  // namespace loader

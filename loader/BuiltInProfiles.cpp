#include "loader/BuiltInProfiles.h"

#include "common/SettingsPaths.h"
#include "sim/foundation/FileOperations.h"

#include <system_error>

namespace loader {

namespace {

[[noreturn]] void cannotWrite(const std::string& devicePath, int error) {
    throw std::filesystem::filesystem_error("cannot install a built-in profile", devicePath,
                                            std::error_code(error, std::generic_category()));
}

}  // namespace

void installBuiltInProfiles(sim::Device& device) {
    const sim::DeviceFiles& files = device.files();
    for (const ProfileFile& file : builtInProfileFiles()) {
        std::string folder = file.kind == "blur" ? prefs::kBlurProfilesDirectory : prefs::kAppProfilesDirectory;
        if (folder.back() != '/') folder += '/';
        std::string path = folder + std::string(file.name);
        sim::FileContents present = files.read(path);
        if (present.status == sim::ReadStatus::Ok && present.bytes == file.bytes) continue;
        // A device only looked at keeps the profiles it has; only a path
        // taken by something else than a file is a fault worth naming.
        if (files.readOnly() && (present.status == sim::ReadStatus::Ok || present.status == sim::ReadStatus::Missing))
            continue;
        if (int error = files.write(path, file.bytes)) cannotWrite(path, error);
    }
    if (files.readOnly()) return;
    if (int error = files.makeFolders(prefs::kPreferencesDirectory)) cannotWrite(prefs::kPreferencesDirectory, error);
    sim::noteFileChange();
}

}  // namespace loader

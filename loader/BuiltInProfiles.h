// The profiles shipped with the project, installed into a device's built-in
// profile folders as a package would put them there. Their files are compiled
// into the program (loader/BuiltInProfiles.cmake).
#pragma once

#include "sim/device/Device.h"

#include <string_view>
#include <vector>

namespace loader {

struct ProfileFile {
    std::string_view kind;  // "blur" or "app"
    std::string_view name;  // "Original.plist"
    std::string_view bytes;
};

const std::vector<ProfileFile>& builtInProfileFiles();

// Writes every shipped profile into the device's blur and app profile folders
// and makes sure the mobile user's preferences folder exists, as it does on
// every device. Files that differ are replaced. Throws
// std::filesystem::filesystem_error naming the device path that cannot be written.
void installBuiltInProfiles(sim::Device& device);

}  // namespace loader

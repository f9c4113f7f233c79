// The profiles shipped with the project, installed into a device's built-in
// profile folders as a package would put them there.
#pragma once

#include "sim/device/Device.h"

#include <filesystem>

namespace loader {

// The repository's folder of profile files ("blur/" and "app/").
std::filesystem::path builtInProfilesSource();

// Copies every shipped profile into the device's blur and app profile folders
// and makes sure the mobile user's preferences folder exists, as it does on
// every device. Existing files are replaced.
void installBuiltInProfiles(sim::Device& device);

}  // namespace loader

// Options several commands share: the device folder, the screen and the
// picture scale.
#pragma once

#include "cli/DeviceFolder.h"

#include <CLI/CLI.hpp>

#include <string>

namespace cli {

struct DeviceOptions {
    std::string root;
    std::string screen = "375x667";
    double scale = 2;
};

void addRootOption(CLI::App* command, DeviceOptions& options);
// --root, --screen and --scale.
void addDeviceOptions(CLI::App* command, DeviceOptions& options);
DeviceSettings settingsFrom(const DeviceOptions& options);

}  // namespace cli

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

// --web: how web views are drawn, "browser" or "placeholder".
void addWebOption(CLI::App* command, std::string& web);
// Applies --web for the command's run; refuses another value.
void useWebOption(const std::string& web);

// A scale check that refuses what is not a number, as well as what lies outside.
CLI::Validator scaleRange();

// Every option of every subcommand that takes a value refuses an empty one
// (--type excepted: an empty text is something to type). Run after the
// subcommands are added.
void refuseEmptyValues(CLI::App& app);

// A command whose device writes failed fails too, naming the first.
void requireWritesSucceeded(const sim::Device& device);

}  // namespace cli

// `umbrane toggle` and `umbrane state`: switch and read dark mode on a device
// folder.
#pragma once

#include "cli/Options.h"
#include "cli/Session.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace cli {

struct ToggleOptions {
    DeviceOptions device;
    std::string via = "switch";
};

void addToggleCommand(CLI::App& app);
void addStateCommand(CLI::App& app);

void runToggle(const ToggleOptions& options, std::ostream& out);
void runState(const DeviceOptions& options, std::ostream& out);

}  // namespace cli

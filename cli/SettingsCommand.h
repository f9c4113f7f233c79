// `umbrane settings`: the settings bundle's pages on a device folder, as text,
// and a person's gestures on their rows: flip a switch, move a slider, choose
// a colour, tap a link or an action row, type into a dialog and press its
// buttons. Every gesture goes through the page's own code, so it writes what
// the row writes.
#pragma once

#include "cli/Options.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace cli {

struct SettingsOptions {
    DeviceOptions device;
    std::string page = "root";
    std::vector<std::string> open;  // link rows to follow, in order
    // At most one gesture on the page reached.
    std::string toggle, tap, slide, color;
    // Then, in the dialog the gesture opened.
    std::vector<std::string> type;  // at most one
    std::string press;
    std::string eventService;  // "install", "remove" or ""
};

void addSettingsCommand(CLI::App& app);

// Throws Failure on bad input, before anything is written.
void runSettings(const SettingsOptions& options, std::ostream& out);

}  // namespace cli

// `umbrane settings`: the settings bundle's pages on a device folder, as text,
// and a person's gestures on their rows: flip a switch, move a slider, choose
// a colour, tap a link or an action row, type into a dialog and press its
// buttons. Every gesture goes through the page's own code, so it writes what
// the row writes.
#pragma once

#include "cli/Options.h"

#include "common/Runtime.h"
#include "sim/preferences/PageText.h"

#include <CLI/CLI.hpp>

#include <functional>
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

// The option checks a run makes before touching the device; throws Failure.
void checkSettingsOptions(const SettingsOptions& options);

// The pages by short name, with the link rows a person taps from the root
// page to reach each (the triggers page has no link: it is opened by class).
struct SettingsRoute {
    std::string name;
    std::string className;
    std::vector<std::string> taps;
};
std::vector<SettingsRoute> settingsRoutes();

// What a run does in the Settings application, one step per event of that
// process (run each inside it): open the bundle's root page, reach the page
// and the --open links, make the gesture, answer the dialog. A step throws
// Failure when a page, row or gesture is refused.
std::vector<std::function<void()>> settingsSteps(const SettingsOptions& options);

// Inside the Settings process: the page on top, the dialog presented over it
// (none when none), and whether tapping a row opens a dialog.
id settingsTopPage();
id settingsDialog();
bool settingsRowOpensDialog(const sim::preferences::RowInfo& row);

}  // namespace cli

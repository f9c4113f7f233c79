/*
 * Implements the toggle and state subcommands and registers them with CLI11. runToggle checks
 * --via, opens the device folder for change, reads the dark-mode state, has a Session make the
 * switch, and reads the state again after the session has ended and the writes were checked, then
 * reports whether it changed. runState opens the folder read-only, prints the stored state and
 * profiles, then starts a Session so that each application process it launches can report its
 * library verdict.
 */
#include "cli/ToggleCommand.h"

#include "cli/Failure.h"
#include "sim/foundation/Printable.h"

#include <iostream>
#include <memory>

namespace cli {

namespace {

const char* onOff(bool on) { return on ? "on" : "off"; }

// An empty root falls back to the default folder.
OpenDevice open(const DeviceOptions& options, Access access) {
    return openDevice(options.root.empty() ? kDefaultRoot : options.root, settingsFrom(options), access);
}

}  // namespace

void runToggle(const ToggleOptions& options, std::ostream& out) {
    // --via is checked before the device is opened, so a bad value touches nothing.
    if (options.via != "module" && options.via != "switch")
        throw Failure("--via must be module or switch, not " + sim::quoted(options.via));
    auto device = open(options.device, Access::Change);
    bool before = readState(*device).systemLibrary;
    std::string how;
    {
        Session session(*device);
        how = session.toggle(options.via == "module" ? Via::Module : Via::Switch);
    }
    requireWritesSucceeded(*device);
    bool after = readState(*device).systemLibrary;
    // "stays" when the state read before and after agree, otherwise "is now".
    out << "Dark mode " << (before == after ? "stays " : "is now ") << onOff(after) << " (" << how << ").\n";
}

void runState(const DeviceOptions& options, std::ostream& out) {
    // Only looked at: the device answers from what its folder holds, and
    // what its processes would write on launch is not kept.
    auto device = open(options, Access::Read);
    DarkModeState s = readState(*device);
    // Empty when the key was present; otherwise notes that the default was used.
    auto source = [](bool explicitly) { return explicitly ? "" : " (no \"enabled\" key: the default)"; };
    out << "Dark mode: " << onOff(s.systemLibrary) << "\n"
        << "  SpringBoard and widgets: " << onOff(s.systemLibrary) << source(s.systemLibraryExplicit) << "\n"
        << "  applications and toggles: " << onOff(s.settings) << source(s.settingsExplicit) << "\n"
        << "  HRDDarkModeEnabled: " << (s.published ? onOff(*s.published) : "not published yet") << "\n"
        << "Blur profile: " << sim::printable(s.blurProfile) << "\n"
        << "App profile: " << sim::printable(s.appProfile) << "\n";
    // The applications the demo runs, launched as they would be now.
    Session session(*device);
    out << "Application library:\n";
    for (Process* p : device->processes())
        if (p->identity().isApplication) out << "  " << p->identity().name << ": " << applicationLibraryVerdict(*p) << "\n";
}

void addToggleCommand(CLI::App& app) {
    // Shared so the callback sees the same options CLI11 fills in while parsing.
    auto options = std::make_shared<ToggleOptions>();
    CLI::App* cmd = app.add_subcommand("toggle", "Switch dark mode on a device folder");
    cmd->add_option("--via", options->via,
                    "switch: flip the switch-panel switch (default); module: tap the Umbrane module in Control "
                    "Center, which decides from the settings file's \"enabled\"");
    addRootOption(cmd, options->device);
    cmd->callback([options] { runToggle(*options, std::cout); });
}

void addStateCommand(CLI::App& app) {
    auto options = std::make_shared<DeviceOptions>();
    CLI::App* cmd = app.add_subcommand("state", "Show whether dark mode is on and which profiles are selected");
    addRootOption(cmd, *options);
    cmd->callback([options] { runState(*options, std::cout); });
}

}  // namespace cli

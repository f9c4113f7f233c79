#include "cli/Options.h"

namespace cli {

void addRootOption(CLI::App* command, DeviceOptions& options) {
    command->add_option("--root", options.root,
                        std::string("The device folder; made and prepared when missing or empty (default: ./") +
                            kDefaultRoot + ")");
}

void addDeviceOptions(CLI::App* command, DeviceOptions& options) {
    addRootOption(command, options);
    command->add_option("--screen", options.screen, "Screen size in points, WIDTHxHEIGHT (default: 375x667)");
    command->add_option("--scale", options.scale, "Pixels per point in the pictures (default: 2)")
        ->check(CLI::Range(1.0, 4.0));
}

DeviceSettings settingsFrom(const DeviceOptions& options) { return {parseScreen(options.screen)}; }

}  // namespace cli

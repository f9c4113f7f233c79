/*
 * Registers the shared options on CLI11 subcommands and turns their values into what commands use:
 * device settings, the web drawing mode and a write-failure check.
 */
#include "cli/Options.h"

#include "cli/Arguments.h"
#include "cli/Failure.h"
#include "sim/render/WebPages.h"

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
        ->check(scaleRange());
}

void addWebOption(CLI::App* command, std::string& web) {
    command->add_option("--web", web,
                        "How web views are drawn: browser (by Chromium, the default) or placeholder (a labelled "
                        "box, without starting a browser)");
}

// Checked when the command runs rather than by CLI11, so a wrong value surfaces as a Failure like
// other command errors.
void useWebOption(const std::string& web) {
    if (web != "browser" && web != "placeholder")
        throw Failure("--web must be browser or placeholder, not \"" + web + "\"");
    render::web::setDrawing(web == "placeholder" ? render::web::Drawing::Placeholder : render::web::Drawing::Browser);
}

// Wraps scaleProblem; CLI11 treats the empty text it returns as a pass and any other text as the
// error message.
CLI::Validator scaleRange() {
    return CLI::Validator([](std::string& text) { return scaleProblem(text); }, "NUMBER in [1 - 4]");
}

// Only options whose type size is not zero get the check, so flags are left alone. The empty
// filter lists every direct subcommand present at this call.
void refuseEmptyValues(CLI::App& app) {
    const CLI::Validator notEmpty(
        [](std::string& text) -> std::string { return text.empty() ? "an empty value is not allowed" : ""; }, "");
    for (CLI::App* command : app.get_subcommands({}))
        for (CLI::Option* option : command->get_options())
            if (option->get_type_size() != 0 && option->get_name() != "--type") option->check(notEmpty);
}

// Names only the first failed write, however many failed.
void requireWritesSucceeded(const sim::Device& device) {
    const auto& failed = device.files().failedWrites();
    if (!failed.empty()) throw Failure("cannot write " + failed.front());
}

// parseScreen throws Failure for a malformed --screen such as "375x"; "375x667" gives a 375 by 667
// point screen.
DeviceSettings settingsFrom(const DeviceOptions& options) { return {parseScreen(options.screen)}; }

}  // namespace cli

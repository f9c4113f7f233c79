/*
 * Draws one scene of a device folder into a PNG and, on request, writes a contrast report
 * comparing the scene's light and dark pictures. runRender checks its arguments and opens the
 * device. It runs every check that can refuse before it selects profiles, sets the mode or
 * installs a user page. It then draws through a Session and writes the files with writeOutputFile
 * and writeContrastReport. addRenderCommand registers the options and calls runRender from CLI11's
 * callback.
 */
#include "cli/RenderCommand.h"

#include "cli/ContrastReport.h"
#include "cli/Failure.h"
#include "sim/foundation/Printable.h"
#include "cli/OutputFile.h"
#include "cli/Session.h"
#include "cli/UserPage.h"
#include "sim/render/WebPages.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

namespace cli {

// Argument checks that need no device come first, so a bad scene, mode or --page fails before the
// device folder is opened.
void runRender(const RenderOptions& options, std::ostream& out) {
    const scenes::Scene* scene = scenes::find(options.scene);
    if (!scene) throw Failure("unknown scene " + sim::quoted(options.scene) + " (scenes: " + scenes::names() + ")");
    if (!options.mode.empty() && options.mode != "light" && options.mode != "dark")
        throw Failure("mode must be light or dark, not " + sim::quoted(options.mode));
    useWebOption(options.web);
    if (!options.page.empty() && std::string_view(scene->name) != "browser")
        throw Failure("--page goes with --scene browser");

    auto device = openDevice(options.device.root.empty() ? kDefaultRoot : options.device.root,
                             settingsFrom(options.device));
    // Every refusal comes before the first change to the device.
    if (!options.blurProfile.empty()) checkBlurProfile(*device, options.blurProfile);
    if (!options.appProfile.empty()) checkAppProfile(*device, options.appProfile);
    // The user page is read before the first change as well, so a page that cannot be read leaves
    // the device untouched.
    std::optional<UserPage> page;
    if (!options.page.empty()) page = readUserPage(options.page);

    if (!options.blurProfile.empty()) selectBlurProfile(*device, options.blurProfile);
    if (!options.appProfile.empty()) selectAppProfile(*device, options.appProfile);
    if (!options.mode.empty()) setStartingMode(*device, options.mode == "dark");
    // Its destructor calls forgetUserPage however runRender leaves, including by an exception. It
    // is declared before useUserPage, so it covers that call.
    struct PageScope {
        ~PageScope() { forgetUserPage(); }
    } pageScope;
    if (page) useUserPage(*device, *page);
    // Read after the selections and the mode change, so the file name and the message describe the
    // device as it is drawn.
    DarkModeState state = readState(*device);
    std::string mode = state.systemLibrary ? "dark" : "light";

    // The default name joins scene and mode: scene "browser" on a dark device gives
    // "browser-dark.png".
    std::string file = options.out.empty() ? std::string(scene->name) + "-" + mode + ".png" : options.out;
    render::PaintOptions paint;
    paint.scale = options.device.scale;
    std::vector<render::ContrastEntry> report;
    {
        Session session(*device);
        render::Picture picture = session.picture(*scene, paint);
        requireWritesSucceeded(*device);
        writeOutputFile(file, pngBytes(picture), *device);
        if (!options.contrast.empty()) {
            // The rule compares the scene's two modes: draw it in the other
            // one as well, then switch the device back as it was.
            session.toggle(Via::Switch);
            render::Picture other = session.picture(*scene, paint);
            session.toggle(Via::Switch);
            requireWritesSucceeded(*device);
            // judgeScene takes the light texts first and the dark texts second. On a dark device
            // the first picture is the dark one, so `other` supplies the light texts.
            bool dark = state.systemLibrary;
            report = render::judgeScene(scene->name, dark ? other.texts() : picture.texts(),
                                        dark ? picture.texts() : other.texts());
            writeContrastReport(options.contrast, report, *device);
        }
    }
    out << "Wrote " << sim::printable(file) << ": " << scene->title << ", " << mode << " mode, blur profile \""
        << sim::printable(state.blurProfile) << "\", app profile \"" << sim::printable(state.appProfile) << "\"\n";
    if (!options.contrast.empty())
        out << "Wrote " << sim::printable(options.contrast) << ": " << scene->name << ": "
            << render::describe(render::summarise(report)) << "\n";
    for (const auto& line : render::web::takeNotices()) out << line << "\n";
}

// --scene is required. The callback captures the shared options, which CLI11 fills before it calls
// it.
void addRenderCommand(CLI::App& app) {
    auto options = std::make_shared<RenderOptions>();
    CLI::App* cmd = app.add_subcommand("render", "Draw one scene of a device folder into a PNG file");
    cmd->add_option("--scene", options->scene, "The scene to draw: " + scenes::names())->required();
    cmd->add_option("--mode", options->mode,
                    "light or dark; switches the device to it before drawing (default: as the device is)");
    cmd->add_option("--blur-profile", options->blurProfile, "Select this blur profile first");
    cmd->add_option("--app-profile", options->appProfile, "Select this app profile first");
    cmd->add_option("--out", options->out, "The PNG file to write (default: SCENE-MODE.png)");
    cmd->add_option("--contrast", options->contrast,
                    "Also write the contrast of every text of the scene, light and dark, to this JSON file");
    cmd->add_option("--page", options->page,
                    "With --scene browser: an HTML file the browser shows instead of its own page; it and the files "
                    "beside it that it asks for are copied into the device's Safari folder");
    addWebOption(cmd, options->web);
    addDeviceOptions(cmd, options->device);
    cmd->callback([options] { runRender(*options, std::cout); });
}

}  // namespace cli

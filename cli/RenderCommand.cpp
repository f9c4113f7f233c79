#include "cli/RenderCommand.h"

#include "cli/Failure.h"
#include "sim/foundation/Printable.h"
#include "cli/OutputFile.h"
#include "cli/Session.h"
#include "sim/render/WebPages.h"

#include <iostream>
#include <memory>

namespace cli {

void runRender(const RenderOptions& options, std::ostream& out) {
    const scenes::Scene* scene = scenes::find(options.scene);
    if (!scene) throw Failure("unknown scene " + sim::quoted(options.scene) + " (scenes: " + scenes::names() + ")");
    if (!options.mode.empty() && options.mode != "light" && options.mode != "dark")
        throw Failure("mode must be light or dark, not " + sim::quoted(options.mode));

    auto device = openDevice(options.device.root.empty() ? kDefaultRoot : options.device.root,
                             settingsFrom(options.device));
    if (!options.blurProfile.empty()) selectBlurProfile(*device, options.blurProfile);
    if (!options.appProfile.empty()) selectAppProfile(*device, options.appProfile);
    if (!options.mode.empty()) setStartingMode(*device, options.mode == "dark");
    DarkModeState state = readState(*device);
    std::string mode = state.systemLibrary ? "dark" : "light";

    std::string file = options.out.empty() ? std::string(scene->name) + "-" + mode + ".png" : options.out;
    render::PaintOptions paint;
    paint.scale = options.device.scale;
    {
        Session session(*device);
        render::Picture picture = session.picture(*scene, paint);
        requireWritesSucceeded(*device);
        writeOutputFile(file, pngBytes(picture), *device);
    }
    out << "Wrote " << sim::printable(file) << ": " << scene->title << ", " << mode << " mode, blur profile \""
        << sim::printable(state.blurProfile) << "\", app profile \"" << sim::printable(state.appProfile) << "\"\n";
    for (const auto& line : render::web::takeNotices()) out << line << "\n";
}

void addRenderCommand(CLI::App& app) {
    auto options = std::make_shared<RenderOptions>();
    CLI::App* cmd = app.add_subcommand("render", "Draw one scene of a device folder into a PNG file");
    cmd->add_option("--scene", options->scene, "The scene to draw: " + scenes::names())->required();
    cmd->add_option("--mode", options->mode,
                    "light or dark; switches the device to it before drawing (default: as the device is)");
    cmd->add_option("--blur-profile", options->blurProfile, "Select this blur profile first");
    cmd->add_option("--app-profile", options->appProfile, "Select this app profile first");
    cmd->add_option("--out", options->out, "The PNG file to write (default: SCENE-MODE.png)");
    addDeviceOptions(cmd, options->device);
    cmd->callback([options] { runRender(*options, std::cout); });
}

}  // namespace cli

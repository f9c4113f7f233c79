// `umbrane render`: one scene of a device folder as one picture, for
// previewing profiles and settings.
#pragma once

#include "cli/Options.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace cli {

struct RenderOptions {
    DeviceOptions device;
    std::string scene;
    std::string mode;  // "light", "dark" or empty (as the device is)
    std::string blurProfile;
    std::string appProfile;
    std::string out;  // default: SCENE-MODE.png
    std::string contrast;  // the contrast report of the scene, both modes (empty: none)
    std::string page;  // a user's HTML file for the browser scene
    std::string web = "browser";  // how web views are drawn: "browser" or "placeholder"
};

void addRenderCommand(CLI::App& app);

void runRender(const RenderOptions& options, std::ostream& out);

}  // namespace cli

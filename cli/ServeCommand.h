// `umbrane serve`: the device of a device folder booted once and shown in a
// browser page on 127.0.0.1, live: pick a scene, switch dark mode, choose
// profiles and change settings, and see the picture drawn again. The same
// actions are plain HTTP calls for scripts.
#pragma once

#include "cli/Options.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace cli {

struct ServeOptions {
    DeviceOptions device;
    int port = 0;  // 0: a free port the system picks
    bool open = false;
};

void addServeCommand(CLI::App& app);

// Serves until SIGINT or SIGTERM, then ends the device cleanly. The first
// line written to `out` is "Serving http://127.0.0.1:PORT/".
void runServe(const ServeOptions& options, std::ostream& out);

}  // namespace cli

// Every subcommand of `umbrane`, registered on one application.
#pragma once

#include <CLI/CLI.hpp>

namespace cli {

// Describes the application and adds demo, render, toggle, state, settings and serve.
void addCommands(CLI::App& app);

}  // namespace cli

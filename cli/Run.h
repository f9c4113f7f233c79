// Parses the command line and runs what it names, turning parse errors and
// failures into one line on standard error and an exit code.
#pragma once

#include <CLI/CLI.hpp>

namespace cli {

// The application with its name and description; subcommands are added to it
// by each command's registration function.
void describe(CLI::App& app);

// 0 on success, 1 when a command failed, CLI11's code for bad usage, 0 after
// --help.
int run(CLI::App& app, int argc, const char* const* argv);

}  // namespace cli

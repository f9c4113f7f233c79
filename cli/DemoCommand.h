// `umbrane demo`: a fresh device, every scene light and dark side by side,
// and an index page. Also what `umbrane` runs without a subcommand.
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <ostream>
#include <string>

namespace cli {

struct DemoOptions {
    std::filesystem::path out = "out";
    std::string root;  // empty: a temporary folder, removed afterwards
    std::string screen = "375x667";
    double scale = 2;
    std::string web = "browser";  // how web views are drawn: "browser" or "placeholder"
};

void addDemoCommand(CLI::App& app);

void runDemo(const DemoOptions& options, std::ostream& out);

}  // namespace cli

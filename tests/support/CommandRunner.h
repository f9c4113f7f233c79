// The `umbrane` command run in-process, with what it printed.
#pragma once

#include "cli/Commands.h"
#include "cli/Run.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

struct CommandResult {
    int code;
    std::string out;
    std::string err;
};

// Runs `umbrane ARGS...` with the commands main registers.
inline CommandResult umbrane(std::vector<std::string> args) {
    args.insert(args.begin(), "umbrane");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    CLI::App app;
    cli::addCommands(app);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = cli::run(app, static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    return {code, out, testing::internal::GetCapturedStderr()};
}

}  // namespace testing_support

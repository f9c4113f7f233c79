// The `umbrane` command run in-process, with what it printed.
#pragma once

#include "cli/Commands.h"
#include "cli/Run.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// A test that runs the command on a device folder of its own, removed after.
class CommandFolderTest : public ::testing::Test {
protected:
    explicit CommandFolderTest(const char* prefix) : dir_(makeTempDir(prefix)) {}
    ~CommandFolderTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The device folder, as given to --root.
    std::string root() const { return (dir_ / "device").string(); }
    // Where a device path lies on the disk.
    std::filesystem::path file(const std::string& devicePath) const {
        return dir_ / "device" / std::filesystem::path(devicePath).relative_path();
    }
    std::filesystem::path dir_;
};

}  // namespace testing_support

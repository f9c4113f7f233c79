// A device folder with an outside folder next to it, and the command run
// in-process on it; what the device holds must never reach the outside.
#pragma once

#include "tests/support/CommandRunner.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace jail_test {

namespace fs = std::filesystem;

using Result = testing_support::CommandResult;
using testing_support::umbrane;
using testing_support::fileText;

inline void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A binary list of `count` arrays, each referring `fanout` times to the next.
inline std::string chain(std::uint32_t count, int fanout) {
    std::string out = "bplist00";
    std::vector<std::uint32_t> offsets;
    auto be32 = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out += static_cast<char>(v >> s & 0xff);
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        offsets.push_back(static_cast<std::uint32_t>(out.size()));
        bool last = i + 1 == count;
        out += static_cast<char>(0xa0 | (last ? 0 : fanout));
        for (int f = 0; !last && f < fanout; ++f) be32(i + 1);
    }
    const auto table = static_cast<std::uint32_t>(out.size());
    for (auto o : offsets) be32(o);
    out += std::string(6, '\0');
    out += "\x04\x04";
    for (std::uint64_t v : {std::uint64_t{count}, std::uint64_t{0}, std::uint64_t{table}})
        for (int s = 56; s >= 0; s -= 8) out += static_cast<char>(v >> s & 0xff);
    return out;
}

class JailFixture : public ::testing::Test {
protected:
    JailFixture() : dir_(testing_support::makeTempDir("umbrane-jail")) {
        fs::create_directories(outside());
    }
    ~JailFixture() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path root() const { return dir_ / "device"; }
    fs::path outside() const { return dir_ / "outside"; }
    // The host path of a device path.
    fs::path at(const std::string& devicePath) const { return root() / fs::path(devicePath).relative_path(); }

    Result run(std::vector<std::string> args) {
        args.push_back("--root");
        args.push_back(root().string());
        return umbrane(std::move(args));
    }
    // A device folder as the first command leaves it.
    void prepare() { ASSERT_EQ(run({"state"}).code, 0); }

    // Every entry under the outside folder with its content.
    std::vector<std::string> outsideListing() const {
        std::vector<std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(outside()))
            all.push_back(e.path().string() + (e.is_regular_file() ? "=" + fileText(e.path()) : ""));
        std::sort(all.begin(), all.end());
        return all;
    }

    fs::path dir_;
};

}  // namespace jail_test

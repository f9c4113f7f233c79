// A simulated device in a fresh temporary folder, removed afterwards.
#pragma once

#include "loader/DeviceImage.h"
#include "sim/device/Identities.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace testing_support {

std::filesystem::path makeTempDir(const char* prefix = "umbrane-test");

// A file's whole contents; empty when it cannot be read.
inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DeviceFixture : public ::testing::Test {
protected:
    DeviceFixture();
    ~DeviceFixture() override;

    sim::Device& device() { return *device_; }
    Process& launch(sim::Identity identity) { return device_->launch(std::move(identity)); }

    std::filesystem::path root_;
    std::unique_ptr<sim::Device> device_;
};

}  // namespace testing_support

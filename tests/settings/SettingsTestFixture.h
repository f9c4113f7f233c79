// A device with the Settings application running, and the code of each test
// running inside it: what the settings helpers and the pages need.
#pragma once

#include "common/Host.h"
#include "sim/device/Device.h"
#include "sim/foundation/FileOperations.h"
#include "tests/support/DeviceFixture.h"

#include <fstream>
#include <memory>
#include <string>

namespace testing_support {

class SettingsFixture : public DeviceFixture {
protected:
    SettingsFixture()
        : process_(&launch(sim::identities::settingsApp())), scope_(std::make_unique<Process::Scope>(*process_)) {}
    ~SettingsFixture() override {
        process_->drainPool();
        scope_.reset();
    }

    // Writes raw bytes to a device path, creating its folder.
    void writeRaw(const std::string& devicePath, const std::string& bytes) {
        auto path = device().hostPath(devicePath);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        sim::noteFileChange();  // written around the host's file operations
    }
    bool exists(const std::string& devicePath) { return std::filesystem::exists(device().hostPath(devicePath)); }

    Process* process_;
    std::unique_ptr<Process::Scope> scope_;
};

}  // namespace testing_support

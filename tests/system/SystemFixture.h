// A device with the system library injected, and the files it reads and
// writes as plain dictionaries.
#pragma once

#include "common/PropertyList.h"
#include "common/SettingsPaths.h"
#include "sim/foundation/PropertyListFile.h"
#include "system/Settings.h"
#include "tests/support/DeviceFixture.h"

#include <optional>
#include <string>

namespace system_test {

inline constexpr const char* kPreferencePath = "/var/mobile/Library/Preferences/com.harrowdel.umbrane.plist";

class SystemFixture : public testing_support::DeviceFixture {
protected:
    plist::Dict read(const std::string& path) {
        return sim::readPropertyListFile(device().hostPath(path)).value_or(plist::Dict{});
    }
    void write(const std::string& path, const plist::Dict& dict) {
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(dict), device().hostPath(path)));
    }
    void remove(const std::string& path) { std::filesystem::remove(device().hostPath(path)); }

    // The boolean under `key`, none when the file or the key is missing.
    std::optional<bool> flag(const std::string& path, const std::string& key) {
        plist::Dict d = read(path);
        const plist::Value* v = d.get(key);
        if (!v || !v->as<bool>()) return std::nullopt;
        return *v->as<bool>();
    }
    std::optional<bool> published() { return flag(kPreferencePath, "HRDDarkModeEnabled"); }

    // The library's values in `p`.
    umbranexi::Settings& settingsOf(Process& p) {
        Process::Scope in(p);
        return umbranexi::settings();
    }
};

}  // namespace system_test

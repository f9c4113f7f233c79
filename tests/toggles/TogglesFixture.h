// A device for the quick toggles: settings files written and read by device
// path, and an application whose test-side observer records the Darwin
// notifications meant for the application library, with the "enabled" value
// of the settings file at the moment each one arrived.
#pragma once

#include "common/PropertyList.h"
#include "tests/support/DeviceFixture.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

struct Heard {
    std::string name;
    std::optional<bool> enabledInFile;
    friend bool operator==(const Heard&, const Heard&) = default;
    friend void PrintTo(const Heard& h, std::ostream* os) {
        *os << h.name << " (file: " << (h.enabledInFile ? (*h.enabledInFile ? "YES" : "NO") : "none") << ")";
    }
};

class TogglesFixture : public DeviceFixture {
protected:
    void writeFile(const std::string& devicePath, const plist::Dict& dict);
    std::optional<plist::Dict> readFile(const std::string& devicePath);
    bool exists(const std::string& devicePath);
    // A boolean as stored in a file ("enabled" unless named); none when the
    // file or the key is missing.
    std::optional<bool> storedBool(const std::string& devicePath, const std::string& key = "enabled");

    // An application observing "com.harrowdel.UmbraneXI.enable" and "...disable".
    Process& launchObservingApplication();
    std::vector<Heard> heardBy(Process& application);

    // The system's own bus posts (Umbrane's and Eclipse's names) since the last
    // call, as "darwin:NAME" / "distributed:NAME".
    std::vector<std::string> takePosts();
};

}  // namespace testing_support

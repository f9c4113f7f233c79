// Profile names as a person types them into the copy dialog or a file holds
// them: a name taken as safe must stay inside its folder, and the selection
// file that records it must read back with the name unchanged.
#include "common/Host.h"
#include "common/ProfileFiles.h"
#include "common/SettingsPaths.h"
#include "sim/foundation/PropertyListFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Names are checked without a device; the services the profile code links
// against are inert.
namespace host {
std::optional<plist::Dict> readPropertyList(const std::string&) { return std::nullopt; }
bool writePropertyList(const plist::Dict&, const std::string&) { return false; }
std::optional<FileStamp> fileStamp(const std::string&) { return std::nullopt; }
SlotBase* findSlot(std::size_t) { return nullptr; }
SlotBase* installSlot(std::size_t, std::unique_ptr<SlotBase> slot) { return slot.release(); }
std::size_t slotKey(std::type_index) { return 0; }
constinit thread_local detail::CurrentSlots detail::currentSlots;
}  // namespace host

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    if (profiles::isAcceptableNewName(name)) check(profiles::isReadableName(name), "a typed name taken that reads as unsafe");
    if (!profiles::isReadableName(name)) {
        check(!profiles::userCopyPath(profiles::Kind::Blur, name), "an unsafe name was given a path");
        return 0;
    }
    for (profiles::Kind kind : {profiles::Kind::Blur, profiles::Kind::App}) {
        std::optional<std::string> path = profiles::userCopyPath(kind, name);
        check(path.has_value(), "a safe name was given no path");
        check(name.find('/') == std::string::npos &&
                  *path == std::string(prefs::kPreferencesDirectory) + profiles::info(kind).userCopyPrefix + name +
                               ".plist",
              "a safe name's path leaves its folder");
    }
    plist::Dict selection;
    selection.set("currentProfile", name);
    selection.set("userProfiles", plist::Array{plist::Value(name)});
    std::optional<std::string> bytes = sim::fileBytes(plist::Value(selection));
    if (!bytes) return 0;  // refused as a whole: not UTF-8
    auto back = sim::parsePropertyList(bytes->data(), bytes->size());
    check(back && *back == plist::Value(selection), "a selection file did not read back with its name");
    return 0;
}

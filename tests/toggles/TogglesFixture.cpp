/*
 * Implements the toggles fixture: file helpers that map device paths to host paths, an observing
 * application, and a filtered post log. recordDarwin runs in the observing application when either
 * Darwin name arrives. It reads the settings file at that moment and appends the name and
 * "enabled" to a HeardLog, which heardBy reads back in the same process's scope. takePosts keeps
 * only the system's own names, then clears the whole log, so each call sees only posts made after
 * the previous one.
 */
#include "tests/toggles/TogglesFixture.h"

#include "common/Host.h"
#include "common/NotificationNames.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "sim/foundation/PropertyListFile.h"

namespace testing_support {

namespace {

// Fetched through host::processState while inside a process's scope, so each observing process
// keeps its own list.
struct HeardLog : host::SlotBase {
    std::vector<Heard> heard;
};

void recordDarwin(const char* name) {
    // Stays none when the file or its "enabled" key is missing, which Heard prints as "none".
    std::optional<bool> enabled;
    if (auto dict = host::readPropertyList(prefs::kSettingsFile))
        if (const plist::Value* v = dict->get(prefs::key::kEnabled)) enabled = prefs::boolValue(*v);
    host::processState<HeardLog>().heard.push_back({name, enabled});
}

}  // namespace

void TogglesFixture::writeFile(const std::string& devicePath, const plist::Dict& dict) {
    ASSERT_TRUE(sim::writePropertyListFile(plist::Value(dict), device().hostPath(devicePath)));
}

std::optional<plist::Dict> TogglesFixture::readFile(const std::string& devicePath) {
    return sim::readPropertyListFile(device().hostPath(devicePath));
}

bool TogglesFixture::exists(const std::string& devicePath) {
    return std::filesystem::exists(device().hostPath(devicePath));
}

std::optional<bool> TogglesFixture::storedBool(const std::string& devicePath, const std::string& key) {
    auto dict = readFile(devicePath);
    // A missing file and a missing key both give none; otherwise the value is converted by
    // prefs::boolValue.
    const plist::Value* v = dict ? dict->get(key) : nullptr;
    if (!v) return std::nullopt;
    return prefs::boolValue(*v);
}

Process& TogglesFixture::launchObservingApplication() {
    Process& app = launch(sim::identities::application("com.example.notes", "Notes"));
    Process::Scope in(app);
    host::darwinObserve(names::kApplicationsEnable, &recordDarwin);
    host::darwinObserve(names::kApplicationsDisable, &recordDarwin);
    return app;
}

std::vector<Heard> TogglesFixture::heardBy(Process& application) {
    Process::Scope in(application);
    return host::processState<HeardLog>().heard;
}

std::vector<std::string> TogglesFixture::takePosts() {
    std::vector<std::string> posts;
    for (const std::string& post : device().postLog())
        if (post.find("com.harrowdel.") != std::string::npos || post.find("com.trassen.") != std::string::npos)
            posts.push_back(post);
    // Clears posts that were filtered out too, so anything older than this call never shows up
    // again.
    device().clearPostLog();
    return posts;
}

}  // namespace testing_support

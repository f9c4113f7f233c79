// Commands that change a device folder take turns on its lock: concurrent
// writers lose nothing, a busy folder is refused in one line with nothing
// changed, and readers never wait.
#include "cli/DeviceFolder.h"
#include "common/SettingsPaths.h"
#include "sim/device/DeviceLock.h"
#include "sim/foundation/PropertyListFile.h"
#include "tests/jail/JailFixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

namespace jail_test {
namespace {

using namespace std::chrono_literals;

TEST_F(JailFixture, TheLockIsHeldByOneAtATime) {
    fs::create_directories(root());
    sim::DeviceLock first, second;
    // A zero wait tries once; the second lock waits 50 ms and then gets EWOULDBLOCK.
    ASSERT_EQ(first.acquire(root(), 0ms), 0);
    EXPECT_EQ(second.acquire(root(), 50ms), EWOULDBLOCK);
    first.release();
    EXPECT_EQ(second.acquire(root(), 0ms), 0);

    // A link planted at the lock file's name is never followed.
    second.release();
    // The lock file is replaced by a link to an outside file that does not exist. Acquiring must
    // fail with ELOOP and must not create that file.
    fs::remove(root() / sim::DeviceLock::kFileName);
    fs::create_symlink(outside() / "victim", root() / sim::DeviceLock::kFileName);
    EXPECT_EQ(first.acquire(root(), 0ms), ELOOP);
    EXPECT_FALSE(fs::exists(outside() / "victim"));
}

class BusyFolder : public JailFixture {
protected:
    // The lock wait drops to 200 ms, so busy-folder commands fail quickly. The destructor restores
    // the default for later tests.
    BusyFolder() { cli::setLockWait(200ms); }
    ~BusyFolder() override { cli::setLockWait(sim::DeviceLock::kDefaultWait); }
};

TEST_F(BusyFolder, AWriterRefusesABusyFolderAndAReaderAnswers) {
    prepare();
    const std::string before = fileText(at(prefs::kSettingsFile));
    sim::DeviceLock held;
    // The lock is taken here and held for the whole test.
    ASSERT_EQ(held.acquire(root()), 0);
    // All three commands change the device folder, the render included: each must fail with one
    // "is busy" line, change no settings and write no picture.
    for (const auto& command : std::vector<std::vector<std::string>>{
             {"settings", "--toggle", "Dark Dock"}, {"toggle"}, {"render", "--scene", "alert", "--out",
                                                                  (dir_ / "alert.png").string()}}) {
        SCOPED_TRACE(command[0]);
        Result r = run(command);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("is busy"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(fileText(at(prefs::kSettingsFile)), before);
    }
    EXPECT_FALSE(fs::exists(dir_ / "alert.png"));
    // A reader does not take the lock, so it answers while the lock is held.
    Result state = run({"state"});
    EXPECT_EQ(state.code, 0) << state.err;
}

// A reader writes nothing: a device folder it may not write answers too.
TEST_F(JailFixture, StateWritesNothing) {
    prepare();
    // Each entry is recorded with its path, modification time and, for regular files, its content.
    // The list is sorted, so only changes count, not traversal order.
    auto listing = [&] {
        std::vector<std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(root())) {
            std::error_code ec;
            auto time = fs::last_write_time(e.path(), ec).time_since_epoch().count();
            all.push_back(e.path().string() + "@" + std::to_string(time) +
                          (e.is_regular_file() ? "=" + fileText(e.path()) : ""));
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    const auto before = listing();
    std::vector<fs::path> folders;
    for (const auto& e : fs::recursive_directory_iterator(root()))
        if (e.is_directory() && !e.is_symlink()) folders.push_back(e.path());
    folders.push_back(root());
    // Every folder, root included, is left readable and searchable by its owner but not writable
    // during the run; owner rights are restored afterwards.
    for (const auto& f : folders) fs::permissions(f, fs::perms::all, fs::perm_options::remove);
    for (const auto& f : folders) fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::add);
    Result r = run({"state"});
    for (const auto& f : folders) fs::permissions(f, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Blur profile: Original"), std::string::npos) << r.out;
    // Nothing may be created, rewritten or touched.
    EXPECT_EQ(listing(), before);
}

#ifdef UMBRANE_PROGRAM
// Starts the program on the device folder; standard output and error go nowhere.
pid_t start(const fs::path& root, const std::vector<std::string>& args) {
    std::vector<std::string> all = {UMBRANE_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back("--root");
    all.push_back(root.string());
    pid_t child = ::fork();
    if (child != 0) return child;
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(UMBRANE_PROGRAM, argv.data());
    ::_exit(127);
}

int finish(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // A normal exit gives its status; death by a signal gives 128 plus the signal number, so
    // SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// One gesture each on a different row, all at once: every one lands.
TEST_F(JailFixture, ConcurrentSettingsChangesAllLand) {
    prepare();
    struct Change {
        const char* page;
        std::string gesture, row, key;
        plist::Value value;
    };
    std::vector<Change> changes;
    for (auto [row, key] : std::vector<std::pair<const char*, const char*>>{
             {"Enable", "enabled"}, {"Dark Folders", "darkFolders"}, {"Dark Dock", "enableDock"},
             {"Dark Widgets", "enableWidgets"}, {"Dark Notifications", "enableNotifications"},
             {"Dark Media", "enableMedia"}, {"Dark Alerts", "enableAlerts"}})
        changes.push_back({"root", "--toggle", row, key, false});
    for (auto [row, key, on] : std::vector<std::tuple<const char*, const char*, bool>>{
             {"Invert Page Dots", "pageDots", true}, {"Messages Reply Notification", "replyNotification", true},
             {"Dark Reply Headers", "replyHeader", true}, {"White Header Text", "whiteHeaders", true},
             {"Launch Screens", "hijackSnap", true}, {"Dark Keyboard", "darkKeyboard", false},
             {"Ignore Device Alerts", "ignoreAirPods", true}, {"Enable Dark CSS", "enableCSS", false}})
        changes.push_back({"patches", "--toggle", row, key, on});
    for (auto [row, key] : std::vector<std::pair<const char*, const char*>>{
             {"Burn Tint View", "usesColorBurnTintView"}, {"Color Tint View", "usesColorTintView"},
             {"Dark Tint View", "usesDarkeningTintView"}, {"Grey Tint View", "usesGrayscaleTintView"},
             {"Color Offset", "usesColorOffset"}, {"Lighten Greyscale", "lightenGrayscaleWithSourceOver"}})
        changes.push_back({"blur", "--toggle", row, key, false});
    changes.push_back({"blur", "--toggle", "Enable Settings", "enableCustomBlur", true});
    double value = 0.05;
    for (auto [row, key] : std::vector<std::pair<const char*, const char*>>{
             {"Color Burn Tint Alpha.", "colorBurnTintAlpha"}, {"Color Burn Tint Level.", "colorBurnTintLevel"},
             {"Color Offset Alpha.", "colorOffsetAlpha"}, {"Darkening Tint Hue.", "darkeningTintHue"},
             {"Darkening Tint Saturation.", "darkeningTintSaturation"}, {"Color Tint Alpha.", "colorTintAlpha"},
             {"Color Tint Mask Alpha.", "colorTintMaskAlpha"}, {"Darkening Tint Alpha.", "darkeningTintAlpha"},
             {"Darkening Tint Brightness.", "darkeningTintBrightness"},
             {"Greyscale Tint Brightness.", "grayscaleTintAlpha"}, {"Greyscale Tint Level.", "grayscaleTintLevel"},
             {"Saturation Delta Factor.", "saturationDeltaFactor"}, {"Blur Radius.", "blurRadius"},
             {"Header Overlay Alpha.", "headerOverlayAlpha"}}) {
        // The sliders get 0.10, 0.15 … up to 0.75 across the 14 rows; `to_string` writes them with
        // six decimals.
        value += 0.05;
        changes.push_back({"blur", "--slide", std::string(row) + "=" + std::to_string(value), key, value});
    }
    // 7 main switches, 8 patches, 7 blur switches and 14 sliders make 36 changes.
    ASSERT_EQ(changes.size(), 36u);
    std::vector<pid_t> children;
    // All 36 are started before any is awaited, so they contend for the lock at once.
    for (const Change& c : changes) children.push_back(start(root(), {"settings", "--page", c.page, c.gesture, c.row}));
    for (std::size_t i = 0; i < children.size(); ++i) EXPECT_EQ(finish(children[i]), 0) << changes[i].row;
    // Every key must hold its own value: a writer that read the file before another wrote it and
    // then overwrote it would lose that other change.
    plist::Dict settings = sim::readPropertyListFile(at(prefs::kSettingsFile)).value_or(plist::Dict{});
    for (const Change& c : changes) {
        const plist::Value* stored = settings.get(c.key);
        ASSERT_TRUE(stored) << c.key;
        if (auto d = c.value.as<double>()) {
            ASSERT_TRUE(stored->as<double>()) << c.key;
            // Sliders are compared within 1e-6, not exactly.
            EXPECT_NEAR(*stored->as<double>(), *d, 1e-6) << c.key;
        } else {
            EXPECT_EQ(*stored, c.value) << c.key;
        }
    }
}

// Profile copies run at once and some killed on the way: every copy that
// said it succeeded is in the list, and the file still parses.
TEST_F(JailFixture, CopiesKilledOnTheWayLoseNothingThatSucceeded) {
    prepare();
    // The fixed seed 7 makes the delay, 300 to 999 ms, the same on each run.
    std::mt19937 random(7);
    std::vector<pid_t> children;
    for (int i = 0; i < 8; ++i)
        children.push_back(start(root(), {"settings", "--page", "blur", "--tap", "Copy Profile", "--type",
                                          "Copy" + std::to_string(i), "--press", "Copy"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300 + random() % 700));
    // Only the even-indexed children (0, 2, 4, 6) are killed, so the four odd ones always run to
    // the end; hence at least 4 successes.
    for (std::size_t i = 0; i < children.size(); i += 2) ::kill(children[i], SIGKILL);
    std::vector<std::string> succeeded;
    for (std::size_t i = 0; i < children.size(); ++i)
        if (finish(children[i]) == 0) succeeded.push_back("Copy" + std::to_string(i));
    EXPECT_GE(succeeded.size(), 4u);
    auto selection = sim::readPropertyListFile(at(prefs::kProfileSelectionFile));
    ASSERT_TRUE(selection);
    const plist::Value* list = selection->get("userProfiles");
    ASSERT_TRUE(list && list->as<plist::Array>());
    // Each name whose copy succeeded must appear in `userProfiles`.
    for (const std::string& name : succeeded)
        EXPECT_NE(std::find(list->as<plist::Array>()->begin(), list->as<plist::Array>()->end(), plist::Value(name)),
                  list->as<plist::Array>()->end())
            << name;
}
#endif

}  // namespace
}  // namespace jail_test

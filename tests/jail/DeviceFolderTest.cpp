// The command on hostile device folders: links never lead outside, files that
// cannot be read are neither fatal nor lost, failed writes and bad arguments
// fail in one line.
#include "cli/DeviceFolder.h"
#include "common/SettingsPaths.h"
#include "sim/device/DeviceFiles.h"
#include "sim/events/EventService.h"
#include "sim/foundation/PropertyListFile.h"
#include "tests/jail/JailFixture.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace jail_test {
namespace {

// The built-in profile file that `prepare` is expected to install.
const std::string kProfile = std::string(prefs::kBlurProfilesDirectory) + "Original.plist";
const std::string kIcon = "/Library/ControlCenter/Bundles/UmbraneToggle.bundle/Icon@2x.png";
const std::string kPreferences = "/var/mobile/Library/Preferences";
const std::string kSelection = prefs::kProfileSelectionFile;

plist::Dict selectingNoir() {
    plist::Dict d;
    d.set("currentProfile", "Noir");
    return d;
}

// A link planted in the device folder, then a command run; the outside
// folder (one file, "victim") must look the same afterwards.
struct LinkCase {
    const char* name;
    std::string devicePath;  // replaced by the link
    // For example "@/victim" becomes the victim file in the outside folder.
    std::string target;      // "@" stands for the outside folder
    std::vector<std::string> command;
    int code;
    std::string expected;  // on standard output, when set
};

class LinkTest : public JailFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Each test runs twice: once with link resolution left to the kernel and once with
    // per-component resolution. `TearDown` restores the kernel setting for later tests.
    void SetUp() override { sim::DeviceFiles::useKernelResolution(GetParam()); }
    void TearDown() override { sim::DeviceFiles::useKernelResolution(true); }
};

TEST_P(LinkTest, NoLinkLeadsOutOfTheDeviceFolder) {
    // Temporary names for the settings file are predicted as its path plus ".tmp.", this process's
    // id and a dot; the counter is appended below.
    const std::string settingsTemp = std::string(prefs::kSettingsFile) + ".tmp." + std::to_string(::getpid()) + ".";
    // A writer fails with code 1 where it must pass through a link, while a reader still answers
    // with 0. Where the selection file is a link, only "Original" shows that the outside list
    // (selecting Noir) was not read.
    const std::vector<LinkCase> cases = {
        {"profile file to an outside file", kProfile, "@/victim", {"state"}, 0, ""},
        {"profile file to a missing outside file", kProfile, "@/missing", {"state"}, 0, ""},
        {"module icon to an outside file", kIcon, "@/victim", {"state"}, 0, ""},
        {"preferences folder", kPreferences, "@", {"settings", "--toggle", "Dark Dock"}, 1, ""},
        // A reader answers from what is there; a writer installs the profiles first, and cannot.
        {"profiles folder", "/Library/Application Support/UmbraneXI/Profiles", "@", {"state"}, 0, ""},
        {"profiles folder", "/Library/Application Support/UmbraneXI/Profiles", "@", {"toggle"}, 1, ""},
        {"usr/lib folder", "/usr/lib", "@/usr/lib", {"settings", "--event-service", "remove"}, 0, ""},
        {"selection file to an outside list", kSelection, "@/selection.plist", {"state"}, 0, "Blur profile: Original"},
        {"selection file climbing out", kSelection, "../../../../../../../../../outside/selection.plist", {"state"}, 0,
         "Blur profile: Original"},
        // An absolute target means the device's own root, as inside a chroot.
        {"selection file to the device's own root", kSelection, "/var/mobile/elsewhere.plist", {"state"}, 0,
         "Blur profile: Noir"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Each case starts from an empty device folder and outside folder. The outside folder
        // holds the victim file, a library file and a selection list that picks Noir.
        fs::remove_all(root(), ec);
        fs::remove_all(outside(), ec);
        put(outside() / "victim", "outside\n");
        put(outside() / sim::events::kLibraryPath, "outside\n");
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(selectingNoir()), outside() / "selection.plist"));
        prepare();
        // A Noir selection is also placed inside the device, so the last case can tell a link
        // resolved against the device root from one resolved against the host root.
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(selectingNoir()), at("/var/mobile/elsewhere.plist")));
        const auto before = outsideListing();

        // The real file or folder is removed first, its parent is made in case it was a removed
        // folder, and the link is planted in its place.
        fs::remove_all(at(c.devicePath), ec);
        std::string target = c.target;
        if (target.front() == '@') target = outside().string() + target.substr(1);
        fs::create_directories(at(c.devicePath).parent_path());
        fs::create_symlink(target, at(c.devicePath));
        Result r = run(c.command);
        EXPECT_EQ(r.code, c.code) << r.err;
        // The output is checked only for cases that set `expected`; in every case the outside
        // folder must be unchanged, including that no missing target was created.
        if (!c.expected.empty()) {
            EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
        }
        EXPECT_EQ(outsideListing(), before);
    }
    // Links planted at the names temporary files take are never written through.
    fs::remove_all(outside());
    put(outside() / "victim", "outside\n");
    const auto before = outsideListing();
    // 200 links, at counters 0 through 199, all point at the outside victim.
    for (int n = 0; n < 200; ++n)
        fs::create_symlink(outside() / "victim", at(settingsTemp + std::to_string(n)));
    Result r = run({"settings", "--toggle", "Dark Dock"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(outsideListing(), before);
}

// The second lambda names the instantiations Kernel and PerComponent.
INSTANTIATE_TEST_SUITE_P(Resolution, LinkTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Kernel" : "PerComponent"; });

// For example, depth 2 gives `<array><array></array></array>` under the key "deep"; the test below
// uses 100,000 levels.
std::string nestedXml(int depth) {
    std::string body;
    for (int i = 0; i < depth; ++i) body += "<array>";
    for (int i = 0; i < depth; ++i) body += "</array>";
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>deep</key>" + body + "</dict></plist>";
}

// The selection file held something the program cannot read; `state` runs on
// the defaults, and selecting a profile keeps the old file aside.
struct Unreadable {
    const char* name;
    std::function<void(const fs::path&)> plant;
};

TEST_F(JailFixture, UnreadableFilesAreNeitherFatalNorLost) {
    const std::vector<Unreadable> cases = {
        {"binary nested 100,000 deep", [](const fs::path& p) { put(p, chain(100'000, 1)); }},
        {"XML nested 100,000 deep", [](const fs::path& p) { put(p, nestedXml(100'000)); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"beyond the size cap", [](const fs::path& p) { put(p, std::string(sim::kMaxFileBytes + 1, ' ')); }},
        {"a name that is not UTF-8",
         [](const fs::path& p) {
             // The \xff byte makes the profile name invalid UTF-8.
             put(p, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>currentProfile</key>"
                    "<string>Graphite</string><key>userProfiles</key><array><string>Night\xff</string></array>"
                    "</dict></plist>");
         }},
    };
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Each case gets a fresh device folder, and the bad content goes at the selection file's
        // path.
        fs::remove_all(root(), ec);
        prepare();
        c.plant(at(kSelection));
        Result state = run({"state"});
        EXPECT_EQ(state.code, 0) << state.err;
        // With the selection unreadable, `state` still succeeds and reports the default profile.
        EXPECT_NE(state.out.find("Blur profile: Original"), std::string::npos);

        Result select = run({"settings", "--page", "blur-profiles", "--tap", "Noir"});
        EXPECT_EQ(select.code, 0) << select.err;
        // `value_or` turns a failed read into an empty dict, so a failure shows up as a mismatch,
        // not a crash.
        EXPECT_EQ(sim::readPropertyListFile(at(kSelection)).value_or(plist::Dict{}), selectingNoir());
        std::vector<std::string> aside;
        // Exactly one file in Preferences has ".plist.unreadable-" in its name: the old selection
        // file, kept aside.
        for (const auto& e : fs::directory_iterator(at(kPreferences)))
            if (e.path().filename().string().find(".plist.unreadable-") != std::string::npos)
                aside.push_back(e.path().filename().string());
        EXPECT_EQ(aside.size(), 1u);
        // The only message is one line saying the file was moved aside.
        EXPECT_EQ(std::count(select.err.begin(), select.err.end(), '\n'), 1) << select.err;
        EXPECT_NE(select.err.find("moved aside"), std::string::npos) << select.err;
    }
}

TEST_F(JailFixture, UnsignedIntegersSurviveARewrite) {
    prepare();
    // 18446744073709551615 is 2^64 − 1 and 9223372036854775808 is 2^63, both above the largest
    // signed 64-bit value; -1 checks that negatives keep their sign. Tapping Noir rewrites the
    // file, and all three must come back as the same text.
    const std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                             "<key>big</key><integer>18446744073709551615</integer>"
                             "<key>half</key><integer>9223372036854775808</integer>"
                             "<key>negative</key><integer>-1</integer></dict></plist>";
    put(at(kSelection), text);
    ASSERT_EQ(run({"settings", "--page", "blur-profiles", "--tap", "Noir"}).code, 0);
    std::string written = fileText(at(kSelection));
    EXPECT_NE(written.find("<integer>18446744073709551615</integer>"), std::string::npos) << written;
    EXPECT_NE(written.find("<integer>9223372036854775808</integer>"), std::string::npos) << written;
    EXPECT_NE(written.find("<integer>-1</integer>"), std::string::npos) << written;
}

// With a file's path taken by a folder, the gesture that writes it fails.
TEST_F(JailFixture, FailedWritesFailTheCommand) {
    // Every case must exit non-zero with exactly one line on standard error.
    const std::vector<std::vector<std::string>> cases = {
        {"settings", "--toggle", "Dark Dock"},
        {"settings", "--page", "blur", "--slide", "Blur Radius.=12.5"},
        {"settings", "--page", "apps", "--color", "Text Color=#1C1C1E"},
        {"settings", "--page", "blur-profiles", "--tap", "Noir"},
        {"toggle"},
        // Refused by the dialog: the name is taken.
        {"settings", "--page", "blur", "--tap", "Copy Profile", "--type", "Bad/Name", "--press", "Copy"},
    };
    for (const auto& command : cases) {
        SCOPED_TRACE(command[command.size() - 1]);
        std::error_code ec;
        fs::remove_all(root(), ec);
        prepare();
        // Each of the three settings files is replaced by a folder that holds an entry, so no
        // write can put a file at that path.
        for (const char* file : {prefs::kSettingsFile, prefs::kSystemSettingsFile, prefs::kProfileSelectionFile}) {
            fs::remove(at(file));
            fs::create_directories(at(file) / "in the way");
        }
        // For the copy case only, the folder at the selection path is removed again.
        if (command.back() == "Copy") fs::remove_all(at(kSelection));
        Result r = run(command);
        EXPECT_NE(r.code, 0) << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(JailFixture, ABuiltInProfilePathTakenByAFolderIsNamed) {
    prepare();
    // The built-in profile's path becomes a non-empty folder.
    fs::remove(at(kProfile));
    fs::create_directories(at(kProfile) / "in the way");
    Result r = run({"state"});
    EXPECT_EQ(r.code, 1);
    // The error names the path as seen inside the device, and never the host path of the device
    // folder.
    EXPECT_NE(r.err.find(kProfile), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(root().string()), std::string::npos) << r.err;
}

TEST_F(JailFixture, BadArgumentsAreRefusedInOneLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"settings", "--toggle", ""},
        {"settings", "--event-service", ""},
        {"render", "--scene", "lock-screen", "--mode", ""},
        {"render", "--scene", "lock-screen", "--scale", "nan"},
        {"render", "--scene", "lock-screen", "--scale", "inf"},
        {"state", "--root", ""},
        {"demo", "--out", (dir_ / "pictures").string(), "--screen", "1x1"},
        {"demo", "--out", (dir_ / "pictures").string(), "--scale", "nan"},
    };
    // These commands run without `run`, from `dir_` as the working directory, so the check below
    // can see whether `kDefaultRoot` was made relative to it. The working directory is restored
    // afterwards.
    fs::path cwd = fs::current_path();
    fs::current_path(dir_);
    for (const auto& command : cases) {
        // The trace shows the command name and its last argument.
        SCOPED_TRACE(command[1] + " " + command.back());
        Result r = umbrane(command);
        EXPECT_NE(r.code, 0);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // A refused command must not create its output folder or the default device folder.
    EXPECT_FALSE(fs::exists(dir_ / "pictures"));
    EXPECT_FALSE(fs::exists(dir_ / cli::kDefaultRoot));
    fs::current_path(cwd);
}

#ifdef UMBRANE_PROGRAM
// The demo's temporary device goes when a signal ends the demo.
TEST_F(JailFixture, DemoStoppedBySignalLeavesNoTemporaryDevice) {
    // Each signal gets its own TMPDIR, so the emptiness check sees only that run's files.
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::path tmp = dir_ / ("tmp" + std::to_string(signal));
        fs::create_directories(tmp);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child silences its standard output and error and runs the real program; it exits
        // with 127 if exec fails.
        if (child == 0) {
            ::setenv("TMPDIR", tmp.c_str(), 1);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(UMBRANE_PROGRAM, UMBRANE_PROGRAM, "demo", "--out", (dir_ / "out").c_str(), nullptr);
            ::_exit(127);
        }
        // The demo counts as started once a folder named "umbrane-demo-…" in `tmp` has a Library
        // entry.
        auto started = [&] {
            for (const auto& e : fs::directory_iterator(tmp))
                if (e.path().filename().string().starts_with("umbrane-demo-") && fs::exists(e.path() / "Library"))
                    return true;
            return false;
        };
        // The test polls up to 1200 times at 50 ms, so it waits at most 60 seconds.
        for (int i = 0; i < 1200 && !started(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(started());
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The demo must die by the signal and still leave `tmp` empty.
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_TRUE(fs::is_empty(tmp));
    }
}
#endif

}  // namespace
}  // namespace jail_test

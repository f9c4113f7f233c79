// The `umbrane` command end to end, in-process, on temporary device folders.
#include "tests/support/CommandRunner.h"
#include "common/SettingsPaths.h"
#include "sim/foundation/PropertyListFile.h"
#include "sim/scenes/Scenes.h"
#include "tests/support/DeviceFixture.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Result = testing_support::CommandResult;
using testing_support::fileText;
using testing_support::umbrane;

class CommandTest : public testing_support::CommandFolderTest {
protected:
    CommandTest() : CommandFolderTest("umbrane-cli") {}
    // Stores "enabled" in both settings files of a prepared device folder.
    void storeEnabled(const plist::Value& value) {
        // The same value goes into both the settings file and the system settings file, so
        // whichever one a reader consults sees it.
        for (const char* path : {prefs::kSettingsFile, prefs::kSystemSettingsFile}) {
            // A missing or unparsable file starts as an empty dictionary, so existing keys are
            // kept and only `enabled` is replaced.
            plist::Dict dict = sim::readPropertyListFile(file(path)).value_or(plist::Dict{});
            dict.set(prefs::key::kEnabled, value);
            ASSERT_TRUE(sim::writePropertyListFile(plist::Value(dict), file(path)));
        }
    }
};

TEST_F(CommandTest, BadInputIsOneLineAndNonZero) {
    // A folder holding someone else's file and no device marker, used to check that `state`
    // refuses it and leaves it untouched.
    fs::create_directories(dir_ / "stranger");
    std::ofstream(dir_ / "stranger" / "notes.txt") << "mine";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Each case pairs an argument list with text that must appear in the error; only the cases
    // that get past argument parsing pass `--root`.
    const std::vector<Case> cases = {
        {{"teleport"}, "teleport"},
        {{"render"}, "--scene"},
        {{"render", "--scene", "moon", "--root", root()}, "unknown scene \"moon\""},
        {{"render", "--scene", "alert", "--mode", "dusk", "--root", root()}, "light or dark"},
        {{"render", "--scene", "alert", "--blur-profile", "Nope", "--root", root()}, "no blur profile named \"Nope\""},
        {{"render", "--scene", "alert", "--screen", "12", "--root", root()}, "375x667"},
        {{"toggle", "--via", "pigeon", "--root", root()}, "module or switch"},
        {{"state", "--root", (dir_ / "stranger").string()}, "not a device folder"},
        {{"demo", "--scale", "9"}, "--scale"},
    };
    for (const Case& c : cases) {
        // The trace names the subcommand and its first argument, enough to tell the cases apart.
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        Result r = umbrane(c.args);
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The first newline must be the last character, so the error is exactly one line that ends
        // in a newline.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    // The refused `state` must neither remove the foreign file nor leave a device marker in the
    // folder.
    EXPECT_TRUE(fs::exists(dir_ / "stranger" / "notes.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "stranger" / ".umbrane-device"));
}

TEST_F(CommandTest, EverySubcommandHasHelp) {
    for (const char* command : {"demo", "render", "toggle", "state", "settings"}) {
        SCOPED_TRACE(command);
        Result r = umbrane({command, "--help"});
        EXPECT_EQ(r.code, 0);
        // Every subcommand's help succeeds and mentions `--root`.
        EXPECT_NE(r.out.find("--root"), std::string::npos) << r.out;
    }
}

TEST_F(CommandTest, ADeviceFolderKeepsItsStateBetweenCommands) {
    // A folder that no command has touched yet reports dark mode on.
    Result fresh = umbrane({"state", "--root", root()});
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    EXPECT_NE(fresh.out.find("Dark mode: on"), std::string::npos) << fresh.out;

    // Each toggle runs as a separate command and flips the state the previous one stored: on to
    // off, then off to on.
    for (const char* expected : {"Dark mode is now off", "Dark mode is now on"}) {
        Result toggled = umbrane({"toggle", "--root", root()});
        ASSERT_EQ(toggled.code, 0) << toggled.err;
        EXPECT_NE(toggled.out.find(expected), std::string::npos) << toggled.out;
    }
    // A render asked for light mode leaves the device in light mode, as the following `state`
    // shows.
    Result off = umbrane({"render", "--scene", "home-screen", "--mode", "light", "--root", root(), "--scale", "1",
                          "--out", (dir_ / "home.png").string()});
    ASSERT_EQ(off.code, 0) << off.err;
    Result state = umbrane({"state", "--root", root()});
    EXPECT_NE(state.out.find("Dark mode: off"), std::string::npos) << state.out;
}

// A render that refuses an option changes nothing first: not the mode, not
// the other profile.
TEST_F(CommandTest, ARefusedRenderLeavesTheDeviceAsItWas) {
    // Sets up the device folder first, so the refused renders run against an existing device.
    ASSERT_EQ(umbrane({"state", "--root", root()}).code, 0);
    struct Case {
        std::vector<std::string> refused;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"--page", (dir_ / "missing.html").string()}, "cannot read"},
        {{"--app-profile", "Nope"}, "no app profile named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The base render asks for light mode and profile Noir. The refused option appended at the
        // end must stop the command before either takes effect: the state stays dark with profile
        // Original, and no picture is written.
        std::vector<std::string> args = {"render", "--scene", "browser", "--mode", "light", "--blur-profile",
                                         "Noir", "--root", root(), "--out", (dir_ / "x.png").string()};
        args.insert(args.end(), c.refused.begin(), c.refused.end());
        Result r = umbrane(args);
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        Result state = umbrane({"state", "--root", root()});
        EXPECT_NE(state.out.find("Dark mode: on"), std::string::npos) << state.out;
        EXPECT_NE(state.out.find("Blur profile: Original"), std::string::npos) << state.out;
        EXPECT_FALSE(fs::exists(dir_ / "x.png"));
    }
}

// "enabled" as the libraries and the toggles read it: numbers by their value,
// strings by their first significant character, other kinds as the default.
TEST_F(CommandTest, StateReadsEnabledAsTheLibrariesDo) {
    ASSERT_EQ(umbrane({"state", "--root", root()}).code, 0);
    struct Case {
        plist::Value stored;
        const char* shows;
    };
    // `YES` reads on, `" 0"` off with the leading space skipped, and `no` off. A dictionary and an
    // array, even one holding false, fall back to the default on. Integer 0 reads off and 0.5 on,
    // since any nonzero number counts as on.
    const Case cases[] = {
        {plist::Value("YES"), "Dark mode: on"},
        {plist::Value(" 0"), "Dark mode: off"},
        {plist::Value("no"), "Dark mode: off"},
        {plist::Value(plist::Dict{}), "Dark mode: on"},
        {plist::Value(plist::Array{plist::Value(false)}), "Dark mode: on"},
        {plist::Value(std::int64_t{0}), "Dark mode: off"},
        {plist::Value(0.5), "Dark mode: on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        storeEnabled(c.stored);
        Result r = umbrane({"state", "--root", root()});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find(c.shows), std::string::npos) << r.out;
    }
}

// The module decides from its own reading of "enabled": a string "YES" is on,
// so its tap switches off; the next tap switches on again.
TEST_F(CommandTest, ToggleViaModuleTapsTheModuleInControlCenter) {
    ASSERT_EQ(umbrane({"state", "--root", root()}).code, 0);
    // Stored as the string `YES`, which the module must read as on, so its first tap turns dark
    // mode off.
    storeEnabled(plist::Value("YES"));
    for (const char* expected : {"Dark mode is now off", "Dark mode is now on"}) {
        Result r = umbrane({"toggle", "--via", "module", "--root", root()});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
        // Both taps must report going through the module rather than the switch.
        EXPECT_NE(r.out.find("tapped the Umbrane module in Control Center"), std::string::npos) << r.out;
    }
}

// A settings file the command cannot parse is moved aside before the write;
// one that parses but is no dictionary is left as it is and the command fails.
TEST_F(CommandTest, AnUnreadableSettingsFileIsNeverOverwritten) {
    ASSERT_EQ(umbrane({"state", "--root", root()}).code, 0);
    fs::path settings = file(prefs::kSettingsFile);
    // Creates the parent folder so the stream below can create the settings file even if the
    // folder lacks it.
    fs::create_directories(settings.parent_path());
    auto render = [&] {
        return umbrane({"render", "--scene", "alert", "--mode", "dark", "--root", root(), "--scale", "1", "--out",
                        (dir_ / "alert.png").string()});
    };

    // First case, an unparsable file: the render still succeeds, warns "unreadable" on stderr, and
    // leaves exactly one file whose name contains `.unreadable-` holding the original text.
    std::ofstream(settings) << "not a property list";
    Result moved = render();
    ASSERT_EQ(moved.code, 0) << moved.err;
    EXPECT_NE(moved.err.find("unreadable"), std::string::npos) << moved.err;
    int asides = 0;
    for (const auto& e : fs::directory_iterator(settings.parent_path()))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos) {
            ++asides;
            EXPECT_EQ(fileText(e.path()), "not a property list");
        }
    EXPECT_EQ(asides, 1);

    // Second case, a valid property list whose root is an array: the render fails with "left as it
    // is" and the file keeps exactly these bytes.
    const std::string array = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array/></plist>\n";
    // Truncation replaces the earlier text completely, so the file holds only the array.
    std::ofstream(settings, std::ios::trunc) << array;
    Result refused = render();
    EXPECT_NE(refused.code, 0);
    EXPECT_NE(refused.err.find("left as it is"), std::string::npos) << refused.err;
    EXPECT_EQ(fileText(settings), array);
}

TEST_F(CommandTest, RenderWritesOnePictureOfTheScreen) {
    fs::path file = dir_ / "lock.png";
    // No `--scale` is given, and the picture comes out 640x1136, twice each side of 320x568, so
    // the render's default scale is 2.
    Result r = umbrane({"render", "--scene", "lock-screen", "--mode", "dark", "--root", root(), "--screen", "320x568",
                        "--out", file.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(png), 640);
    EXPECT_EQ(cairo_image_surface_get_height(png), 1136);
    cairo_surface_destroy(png);
}

TEST_F(CommandTest, DemoWritesEverySceneAndAnIndexPage) {
    fs::path out = dir_ / "out";
    Result r = umbrane({"demo", "--out", out.string(), "--scale", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream page(out / "index.html");
    std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    // A scene's picture exists, and the index page references it, exactly when `scene.inDemo`;
    // scenes outside the demo get neither.
    for (const scenes::Scene& scene : scenes::all()) {
        std::string file = std::string(scene.name) + ".png";
        EXPECT_EQ(fs::exists(out / file), scene.inDemo) << file;
        EXPECT_EQ(html.find("src=\"" + file + "\"") != std::string::npos, scene.inDemo) << file;
    }
    EXPECT_NE(r.out.find("SpringBoard"), std::string::npos) << r.out;

    // The contrast report: every scene of the demo in both modes, one line
    // each on the output, and no text that misses the rule but the known
    // low-contrast spots the README lists.
    struct Known {
        const char* scene;
        const char* prefix;
    } known[] = {
        {"settings", "TWEAKS"}, {"settings", "PROFILES"}, {"settings", "Toggle UmbraneXI."},
        {"settings", "Dark "}, {"settings", "Respring"}, {"settings", "Colours for the dark look"},
        {"lock-screen", "now"}, {"lock-screen", "9:30"}, {"lock-screen", "CALENDAR"}, {"lock-screen", "MESSAGES"},
        {"widget", "WEATHER"}, {"package-manager", "Weathervane"}, {"package-manager", "Live weather"},
    };
    auto isKnown = [&](const nlohmann::json& e) {
        for (const Known& k : known)
            if (e["scene"] == k.scene && e["string"].get<std::string>().starts_with(k.prefix)) return true;
        return false;
    };
    std::ifstream file(out / "contrast.json");
    nlohmann::json report = nlohmann::json::parse(file);
    std::map<std::string, std::set<std::string>> modes;
    int marks = 0;
    // Every entry records its mode under its scene; each entry that misses the rule counts as a
    // mark and must be a known spot.
    for (const auto& e : report) {
        modes[e["scene"]].insert(e["mode"].get<std::string>());
        if (e["meetsRule"].get<bool>()) continue;
        ++marks;
        EXPECT_TRUE(isKnown(e)) << e.dump();
    }
    // The index page frames each miss.
    std::size_t framed = 0;
    // The search restarts one character past each match, so every `class="miss"` is counted once;
    // the total must equal the marks in the report.
    for (std::size_t at = 0; (at = html.find("class=\"miss\"", at)) != std::string::npos; ++at) ++framed;
    EXPECT_EQ(framed, static_cast<std::size_t>(marks));
    for (const scenes::Scene& scene : scenes::all()) {
        if (!scene.inDemo) continue;
        // Each demo scene appears in both modes, and the output has a line with two spaces, the
        // scene name and ": lowest light ".
        EXPECT_EQ(modes[scene.name], (std::set<std::string>{"light", "dark"})) << scene.name;
        EXPECT_NE(r.out.find(std::string("  ") + scene.name + ": lowest light "), std::string::npos) << scene.name;
    }
}

TEST_F(CommandTest, RenderWritesTheContrastOfOneSceneInBothModes) {
    fs::path report = dir_ / "contrast.json";
    // The render asks for dark mode but also writes a contrast report, which must still cover the
    // scene in both modes.
    Result r = umbrane({"render", "--scene", "settings", "--mode", "dark", "--root", root(), "--scale", "1", "--out",
                        (dir_ / "s.png").string(), "--contrast", report.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("settings: lowest light"), std::string::npos) << r.out;
    std::ifstream file(report);
    nlohmann::json entries = nlohmann::json::parse(file);
    int light = 0, dark = 0;
    for (const auto& e : entries) {
        EXPECT_EQ(e["scene"], "settings");
        (e["mode"] == "dark" ? dark : light)++;
    }
    // Each mode must have more than three entries for the one scene.
    EXPECT_GT(light, 3);
    EXPECT_GT(dark, 3);
    // The device is left in the mode asked for.
    Result state = umbrane({"state", "--root", root()});
    EXPECT_NE(state.out.find("Dark mode: on"), std::string::npos) << state.out;
}

}  // namespace

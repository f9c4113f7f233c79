// What the command writes and prints for the person running it: pictures
// replace a link at their name instead of writing through it and follow the
// device folder's jail inside it; failures are said in one short line with
// nothing written; values from files and arguments never reach the terminal
// as control characters.
#include "cli/Failure.h"
#include "cli/OutputFile.h"
#include "common/SettingsPaths.h"
#include "loader/DeviceImage.h"
#include "sim/foundation/PropertyListFile.h"
#include "tests/jail/JailFixture.h"

namespace jail_test {
namespace {

bool hasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != '\n') || u == 0x7f;
    });
}

TEST_F(JailFixture, APictureReplacesALinkAtItsName) {
    prepare();
    put(outside() / "victim", "outside\n");
    put(outside() / "elsewhere.png", "outside\n");
    const auto before = outsideListing();
    // Inside the device folder, and outside it.
    fs::create_symlink(outside() / "victim", root() / "pic.png");
    fs::create_symlink(outside() / "elsewhere.png", dir_ / "pic.png");
    for (const fs::path& out : {root() / "pic.png", dir_ / "pic.png"}) {
        SCOPED_TRACE(out);
        Result r = run({"render", "--scene", "alert", "--out", out.string()});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_FALSE(fs::is_symlink(out));
        EXPECT_EQ(fileText(out).substr(1, 3), "PNG");
    }
    EXPECT_EQ(outsideListing(), before);
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
}

// The demo's folder for pictures, linked outside from inside the device
// folder: its pictures and index page stay beneath the device folder.
TEST_F(JailFixture, PicturesInsideTheDeviceFollowItsJail) {
    prepare();
    const auto before = outsideListing();
    fs::create_symlink(outside(), root() / "pictures");
    sim::DeviceOptions options;
    options.root = root();
    auto device = loader::makeDevice(options);
    // The link leads nowhere inside the device: no folder can be made through it.
    EXPECT_THROW(cli::makeOutputFolder(root() / "pictures" / "deeper", *device), cli::Failure);
    EXPECT_EQ(outsideListing(), before);
    fs::create_directories(root() / outside().relative_path());
    cli::makeOutputFolder(root() / "pictures" / "deeper", *device);
    cli::writeOutputFile(root() / "pictures" / "deeper" / "index.html", "<!DOCTYPE html>\n", *device);
    EXPECT_EQ(outsideListing(), before);
    // The link's absolute target means the device's own path.
    EXPECT_TRUE(fs::is_regular_file(root() / outside().relative_path() / "deeper" / "index.html"));
}

TEST_F(JailFixture, AFailedPictureWriteFails) {
    prepare();
    fs::create_directories(dir_ / "taken.png");
    for (const fs::path& out : {dir_ / "missing" / "x.png", dir_ / "taken.png"}) {
        SCOPED_TRACE(out);
        Result r = run({"render", "--scene", "alert", "--out", out.string()});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out.find("Wrote"), std::string::npos) << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("cannot write " + out.string()), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// What the user typed comes back short, on one line, its controls escaped.
TEST_F(JailFixture, UnknownValuesAreQuotedShortAndEscaped) {
    prepare();
    const std::string huge(100'000, 'x');
    const std::vector<std::vector<std::string>> commands = {
        {"render", "--scene", "alert\n"},
        {"render", "--scene", huge},
        {"render", "--scene", "alert", "--blur-profile", huge},
        {"render", "--scene", "alert", "--app-profile", "\x1b[2J"},
        {"settings", "--page", huge},
        {"settings", "--toggle", huge},
        {"settings", "--toggle", "Dark\x1b[2JDock"},
        {"toggle", "--via", huge},
        {"toggle", "--via", "switch\r\n"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[1] + " " + command[2].substr(0, 20));
        Result r = run(command);
        EXPECT_NE(r.code, 0);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_LT(r.err.size(), 600u);
        EXPECT_FALSE(hasControlCharacter(r.err)) << r.err;
    }
    Result r = run({"render", "--scene", "alert\n"});
    EXPECT_NE(r.err.find("\"alert\\n\""), std::string::npos) << r.err;
}

// A profile name that would clear the screen is shown escaped wherever it
// is listed.
TEST_F(JailFixture, ValuesFromFilesArePrintedEscaped) {
    prepare();
    plist::Dict selection;
    selection.set("currentProfile", "Noir\x1b[2J");
    selection.set("currentAppProfile", "Forest\n\xc2\x9b");
    selection.set("userProfiles", plist::Array{plist::Value("Noir\x1b[2J")});
    ASSERT_TRUE(sim::writePropertyListFile(plist::Value(selection), at(prefs::kProfileSelectionFile)));
    for (const auto& command : std::vector<std::vector<std::string>>{
             {"state"}, {"settings", "--page", "blur"}, {"settings", "--page", "blur-profiles"},
             {"settings", "--page", "app-profiles"}}) {
        SCOPED_TRACE(command.back());
        Result r = run(command);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_FALSE(hasControlCharacter(r.out)) << r.out;
        EXPECT_EQ(r.out.find("\xc2\x9b"), std::string::npos) << r.out;
    }
    Result state = run({"state"});
    EXPECT_NE(state.out.find("Blur profile: Noir\\x1b[2J\n"), std::string::npos) << state.out;
}

TEST_F(JailFixture, AnEmptyProfileNameIsSaid) {
    prepare();
    const std::string before = fileText(at(prefs::kProfileSelectionFile));
    for (const char* name : {"", " \t "}) {
        Result r = run({"settings", "--page", "blur", "--tap", "Copy Profile", "--type", name, "--press", "Copy"});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("name is empty"), std::string::npos) << r.err;
        EXPECT_EQ(fileText(at(prefs::kProfileSelectionFile)), before);
    }
}

}  // namespace
}  // namespace jail_test

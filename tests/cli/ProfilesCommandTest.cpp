// `umbrane profiles check` on temporary device folders: the built-in profiles
// pass, made-up faulty ones are caught, and each value is parsed as the
// application library parses it.
#include "tests/support/CommandRunner.h"
#include "applications/Listener.h"
#include "cli/ProfilesCommand.h"
#include "common/SettingsPaths.h"
#include "sim/device/Identities.h"
#include "sim/foundation/PropertyListFile.h"
#include "sim/render/ViewTreeReader.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

using Result = testing_support::CommandResult;
using testing_support::umbrane;

// Fixture over a temporary device folder named "umbrane-profiles": root() is what each command
// gets after --root, and write() serialises a dictionary as a property list at the place file()
// gives for a device path; write returns void because ASSERT_TRUE can only be used in a function
// that returns nothing.
class ProfilesCommandTest : public testing_support::CommandFolderTest {
protected:
    ProfilesCommandTest() : CommandFolderTest("umbrane-profiles") {}
    void write(const std::string& devicePath, plist::Dict dict) {
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(std::move(dict)), file(devicePath)));
    }
};

// Builds an app profile with the five colour keys the check reads; every value is stored as the
// raw string given, so malformed colours reach the checker exactly as written.
plist::Dict appColours(const char* primary, const char* secondary, const char* text, const char* secondaryText,
                       const char* tint) {
    plist::Dict d;
    d.set("primaryColor", primary);
    d.set("secondaryColor", secondary);
    d.set("textColor", text);
    d.set("secondaryTextColor", secondaryText);
    d.set("tintColor", tint);
    return d;
}

// On a fresh folder only the built-in profiles exist, so the run must exit 0 and its summary
// counts nine.
TEST_F(ProfilesCommandTest, BuiltInProfilesPass) {
    Result r = umbrane({"profiles", "check", "--root", root()});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("All 9 profiles pass."), std::string::npos) << r.out;
}

// The `state` command runs first and must exit 0 before any profile file is written into the
// folder.
TEST_F(ProfilesCommandTest, CatchesUnreadableProfiles) {
    ASSERT_EQ(umbrane({"state", "--root", root()}).code, 0);
    // Five distinct colours: a light ground, a faint text, a short secondary
    // text (grey), a tint with a letter that is no hexadecimal digit.
    write(std::string(prefs::kAppProfilesDirectory) + "Haze.plist",
          appColours("#F4F1EA", "#E2DDD0", "#A89F91", "#FFF", "#12G4A6"));
    plist::Dict blur;
    blur.set("blurRadius", 80.0);
    blur.set("usesColorTintView", "YES");
    blur.set("colorTintAlpha", 0.5);
    write(std::string(prefs::kBlurProfilesDirectory) + "Fog.plist", blur);
    // A user copy, listed in the selection file.
    plist::Dict selection;
    // Listing "Mine" here is what makes its separate preferences file count as a user copy; its
    // text colour is too close to its secondary colour.
    selection.set("userAppProfiles", plist::Array{plist::Value("Mine")});
    write(prefs::kProfileSelectionFile, selection);
    write("/var/mobile/Library/Preferences/com.harrowdel.UmbraneXI-app-profile-Mine.plist",
          appColours("#101820", "#1A2430", "#203040", "#D0E0F0", "#C0D0E0"));

    Result r = umbrane({"profiles", "check", "--root", root()});
    // Exit code 1 means some profiles miss; the summary's count is 9 built-in plus Haze, Fog and
    // Mine, giving 12, and three of them miss.
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    for (const char* line : {
             "app profile \"Haze\" (built-in): textColor on primaryColor: #A89F91 on #F4F1EA: contrast 2.",
             "app profile \"Haze\" (built-in): secondaryTextColor: \"#FFF\": too short",
             "app profile \"Haze\" (built-in): tintColor: \"#12G4A6\": not all hexadecimal digits",
             "app profile \"Mine\" (user copy): textColor on secondaryColor: #203040 on #1A2430",
             "blur profile \"Fog\" (built-in): blurRadius: 80: out of range: should be a number from 0 to 50",
             "blur profile \"Fog\" (built-in): usesColorTintView: \"YES\": not a boolean",
             "3 of 12 profiles miss",
         })
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(r.out.find("colorTintAlpha"), std::string::npos) << r.out;
    // A profile that passes is never named in the report.
    EXPECT_EQ(r.out.find("True Dark"), std::string::npos) << r.out;

    // Named profiles only; a name of neither kind is a bad argument.
    Result one = umbrane({"profiles", "check", "True Dark", "Original", "--root", root()});
    EXPECT_EQ(one.code, 0) << one.out;
    EXPECT_NE(one.out.find("All 3 profiles pass."), std::string::npos) << one.out;
    // Bad arguments, whether an unknown name, an unknown option or a missing subcommand, exit 2
    // rather than 1.
    Result unknown = umbrane({"profiles", "check", "Nope", "--root", root()});
    EXPECT_EQ(unknown.code, 2);
    for (std::vector<std::string> bad : {std::vector<std::string>{"profiles", "check", "--bogus"},
                                         std::vector<std::string>{"profiles"}})
        EXPECT_EQ(umbrane(bad).code, 2) << bad.back();
    EXPECT_NE(unknown.err.find("no app or blur profile named \"Nope\""), std::string::npos) << unknown.err;
}

// The check parses colours exactly as the application library does.
class ProfileColourTest : public testing_support::DeviceFixture {};

// Each string is parsed twice: by the check, and by the library inside a launched settings app
// through app.run. Only red, green and blue are compared, to within 1e-6. The malformed inputs
// (too long, a non-hexadecimal letter, empty) must come out the same on both sides, not just the
// well-formed ones.
TEST_F(ProfileColourTest, ParsesAsTheLibraryParses) {
    Process& app = device().launch(sim::identities::settingsApp());
    for (const char* text : {"#1C1C1E", " 0x1c1c1e\n", "1C1C1E", "#FFF", "ABC", "0X#123456", "#ABCDEF0", "#12G456",
                             "zz00zz", ""}) {
        plist::Value value(text);
        cli::ParsedColour parsed = cli::parseProfileColour(&value);
        render::Rgba library;
        app.run([&] { library = render::colourOf(umbraneapps::colourFromHexString(text)); });
        EXPECT_NEAR(parsed.colour.r, library.r, 1e-6) << text;
        EXPECT_NEAR(parsed.colour.g, library.g, 1e-6) << text;
        EXPECT_NEAR(parsed.colour.b, library.b, 1e-6) << text;
    }
    // A missing value and a non-string value are reported in problem; the colour is not compared
    // for them.
    EXPECT_NE(cli::parseProfileColour(nullptr).problem.find("missing"), std::string::npos);
    plist::Value number(3);
    EXPECT_NE(cli::parseProfileColour(&number).problem.find("not a string"), std::string::npos);
}

}  // namespace

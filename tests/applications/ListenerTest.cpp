// The shared listener: one per process, its switch posts, the hexadecimal
// colour parser and where the five colours come from.
#include "applications/Listener.h"
#include "common/SettingsFile.h"
#include "tests/support/AppFixture.h"

namespace {

using testing_support::AppFixture;
using umbraneapps::ProfileColour;

struct Rgb {
    int r, g, b;
};

class ListenerTest : public AppFixture {
protected:
    // Components scaled back to 0..255, rounded.
    static Rgb rgb(id colour) {
        color::RGBA c = color::components(colour);
        return {int(c.r * 255 + 0.5), int(c.g * 255 + 0.5), int(c.b * 255 + 0.5)};
    }
    static bool isGrey(id colour) {
        return color::equal(colour, send<id>(host::lookUpClass("UIColor"), sel("grayColor")));
    }
    static id hex(const char* text) {
        return send<id>(umbraneapps::sharedListener(), sel("colorFromHexString:"), ns::string(text));
    }
    void selectProfile(const plist::Value& name) {
        plist::Dict selection;
        selection.set(prefs::key::kCurrentAppProfile, name);
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(selection), device().hostPath(prefs::kProfileSelectionFile)));
    }
};

TEST_F(ListenerTest, HexParser) {
    launchApp();
    struct Case {
        const char* text;
        std::optional<Rgb> expected;  // none: grey
    };
    const Case cases[] = {
        {"#1C1C1E", Rgb{0x1C, 0x1C, 0x1E}},
        {"  0x1c1c1e \n", Rgb{0x1C, 0x1C, 0x1E}},
        {"0X1C1C1E", Rgb{0x1C, 0x1C, 0x1E}},
        {"#1c1c1e", Rgb{0x1C, 0x1C, 0x1E}},
        {"1C1C1E", Rgb{0x1C, 0x1C, 0x1E}},
        {"#1C1C1E\n", Rgb{0x1C, 0x1C, 0x1E}},
        {"0X#123456", Rgb{18, 52, 86}},
        {"#FFF", std::nullopt},
        {"ABC", std::nullopt},
        {"#ABCDEF0", std::nullopt},
        {"#ABCDE", std::nullopt},
        {"", std::nullopt},
        {"#0X123456", std::nullopt},  // the hash is dropped only after "0X"
        {"ZZ10FF", Rgb{0, 16, 255}},  // a pair without leading digits reads 0
        {"1Z10FF", Rgb{1, 16, 255}},  // only its leading digits count
        // Blanks and line breaks beyond ASCII are trimmed too, and lengths
        // count characters: a non-ASCII character is one, and no digit.
        {"\u00A0#1C1C1E\u00A0", Rgb{0x1C, 0x1C, 0x1E}},
        {"#1C1C1E\u2028", Rgb{0x1C, 0x1C, 0x1E}},
        {"\u3000\u20291c1c1e\u0085", Rgb{0x1C, 0x1C, 0x1E}},
        {"\u00E912345", Rgb{0, 0x23, 0x45}},
        {"#12\u00E9456", Rgb{0x12, 0, 0x56}},
        {"12\u00E9", std::nullopt},
        {"#1C1C1E\u00E9", std::nullopt},
        {"\xFF\xFE" "1234", Rgb{0, 0x12, 0x34}},  // bytes that are no UTF-8 count one each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        id colour = hex(c.text);
        if (!c.expected) {
            EXPECT_TRUE(isGrey(colour));
            continue;
        }
        Rgb got = rgb(colour);
        EXPECT_EQ(got.r, c.expected->r);
        EXPECT_EQ(got.g, c.expected->g);
        EXPECT_EQ(got.b, c.expected->b);
        EXPECT_EQ(color::alpha(colour), 1.0);
    }
    // A value that is not a string is no colour.
    EXPECT_TRUE(isGrey(send<id>(umbraneapps::sharedListener(), sel("colorFromHexString:"), ns::number(true))));
    EXPECT_TRUE(isGrey(send<id>(umbraneapps::sharedListener(), sel("colorFromHexString:"), static_cast<id>(nullptr))));
}

TEST_F(ListenerTest, OneListenerPerProcessAndEnablePostsTwice) {
    launchApp();
    id listener = send<id>(host::lookUpClass("UmbraneInterprocessListener"), sel("sharedInstance"));
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(send<id>(host::lookUpClass("UmbraneInterprocessListener"), sel("sharedInstance")), listener);

    Process& other = launch(sim::identities::application("com.example.other", "Other"));
    id otherListener = nullptr;
    other.run([&] { otherListener = umbraneapps::sharedListener(); });
    EXPECT_NE(otherListener, nullptr);
    EXPECT_NE(otherListener, listener);
}

TEST_F(ListenerTest, ColoursComeFromTheSelectedProfileOrTheSettings) {
    // Before any profile was chosen: "True Dark".
    launchApp();
    EXPECT_EQ(appState().profile, "True Dark");
    Rgb text = rgb(send<id>(umbraneapps::sharedListener(), sel("textColor")));
    EXPECT_EQ(text.r, 255);
    Rgb secondary = rgb(umbraneapps::profileColour(ProfileColour::Secondary));
    EXPECT_EQ(secondary.r, 0x12);
    stop();

    selectProfile("Forest");
    launchApp();
    EXPECT_EQ(rgb(umbraneapps::profileColour(ProfileColour::Tint)).g, 0xC7);
    EXPECT_EQ(rgb(send<id>(umbraneapps::sharedListener(), sel("primaryColor"))).g, 0x1A);
    stop();

    // Custom colours: the settings file's keys, even though the profile exists.
    plist::Dict custom;
    custom.set(prefs::key::kEnableCustomApps, true);
    custom.set(prefs::key::kPrimaryColor, "#102030");
    custom.set(prefs::key::kTextColor, plist::Value(std::int64_t{7}));  // not a string: grey
    launchApp(notes(), true, custom);
    EXPECT_EQ(rgb(umbraneapps::profileColour(ProfileColour::Primary)).b, 0x30);
    EXPECT_TRUE(appState().enableCustomApps);
    EXPECT_TRUE(isGrey(umbraneapps::profileColour(ProfileColour::Text)));
    EXPECT_TRUE(isGrey(umbraneapps::profileColour(ProfileColour::Tint)));  // missing key
}

TEST_F(ListenerTest, EditedColourShowsWithoutRestart) {
    plist::Dict custom;
    custom.set(prefs::key::kEnableCustomApps, true);
    custom.set(prefs::key::kPrimaryColor, "#102030");
    launchApp(notes(), true, custom);
    id before = umbraneapps::profileColour(ProfileColour::Primary);
    EXPECT_EQ(umbraneapps::profileColour(ProfileColour::Primary), before);  // nothing changed: the same object
    ASSERT_TRUE(prefs::setValueInFile(prefs::kSettingsFile, prefs::key::kPrimaryColor, "#405060"));
    EXPECT_EQ(rgb(umbraneapps::profileColour(ProfileColour::Primary)).r, 0x40);
}

TEST_F(ListenerTest, UnsafeOrMistypedProfileNames) {
    struct Case {
        const char* what;
        plist::Value name;
        bool grey;  // names no file
    };
    const Case cases[] = {
        {"leaves the folder", plist::Value("../../../../var/mobile/Library/Preferences/evil"), true},
        {"a path separator", plist::Value("../App Profiles/True Dark"), true},
        {"no such profile", plist::Value("Nowhere"), true},
        {"not a string", plist::Value(std::int64_t{3}), false},
    };
    // What the first name would reach if it were used as a path.
    plist::Dict evil;
    evil.set(prefs::key::kPrimaryColor, "#FF0000");
    ASSERT_TRUE(sim::writePropertyListFile(plist::Value(evil), device().hostPath("/var/mobile/Library/Preferences/evil.plist")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selectProfile(c.name);
        launchApp();
        id primary = umbraneapps::profileColour(ProfileColour::Primary);
        EXPECT_EQ(isGrey(primary), c.grey);
        if (!c.grey) {
            EXPECT_EQ(appState().profile, "True Dark");
        }
        stop();
    }
}

}  // namespace

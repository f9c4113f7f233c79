// The profile editors and selection pages: what they list, what selecting and
// copying record, the copy dialog, and what the sliders and colour rows write.
#include "tests/settings_pages/PagesFixture.h"

#include "settings/Pages.h"
#include "settings/ProfileStore.h"
#include "sim/uikit/Alert.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pages_test {
namespace {

using prefs::kProfileSelectionFile;
using prefs::kSettingsFile;
using prefs::kSystemSettingsFile;

// One profile kind, blur or application. It parameterises every ProfilePagesTest, so each test
// runs once per kind.
struct Kind {
    const char* name;
    const char* link;           // the root page's row
    const char* directory;      // built-in profiles
    const char* currentKey;
    const char* otherKey;       // the other kind's current name
    const char* userListKey;
    const char* editor;
    const char* selection;
};

const Kind kBlur = {"Blur", "Blur Settings", prefs::kBlurProfilesDirectory, "currentProfile", "currentAppProfile",
                    "userProfiles", pages::kAdvancedListController, pages::kSelectProfileListController};
const Kind kApp = {"App", "Application Settings", prefs::kAppProfilesDirectory, "currentAppProfile", "currentProfile",
                   "userAppProfiles", pages::kAdvancedApplicationListController,
                   pages::kSelectAppProfileListController};

// Every test starts on the kind's editor page. SetUp follows the kind's link from the root page.
class ProfilePagesTest : public PagesFixture, public ::testing::WithParamInterface<Kind> {
protected:
    // Built-in profiles "Original" and "Dark" only, and two user copies.
    void SetUp() override {
        const Kind& k = GetParam();
        std::filesystem::path dir = device().hostPath(k.directory);
        // The built-in folder is emptied and recreated, so only the two profiles written below
        // exist, whatever an earlier test left behind.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        plist::Dict profile;
        profile.set("blurRadius", 10.0);
        for (const char* name : {"Original", "Dark"}) writeFile(k.directory + std::string(name) + ".plist", profile);
        plist::Dict selection;
        // The user copies are stored in the order Mine, then Alpha. The other kind's current name
        // is set so the tests can check that selecting leaves it alone.
        selection.set(k.userListKey, plist::Array{plist::Value("Mine"), plist::Value("Alpha")});
        selection.set(k.otherKey, "Untouched");
        writeFile(kProfileSelectionFile, selection);
        openRoot();
        tap(k.link);
    }
    // Gives "(none)" when the key is missing or is not a string. The copy cases use that to show
    // that nothing was recorded.
    std::string current() {
        const plist::Value* v = value(kProfileSelectionFile, GetParam().currentKey);
        return v && v->as<std::string>() ? *v->as<std::string>() : "(none)";
    }
    // Typing and pressing Copy happen in one act, so the dialog is filled and confirmed within a
    // single piece of Settings work.
    void copyAs(const std::string& typed) {
        tap("Copy Profile");
        id dialog = presented();
        ASSERT_NE(dialog, nullptr);
        act([&] {
            ASSERT_TRUE(sim::typeIntoAlert(dialog, typed));
            ASSERT_TRUE(sim::pressAlertButton(dialog, "Copy"));
        });
    }
    // Gives "" when nothing is presented, which is what the copy cases expect after a name is
    // accepted.
    std::string alertMessage() {
        id alert = presented();
        Process::Scope in(*settings_);
        return alert ? ns::utf8(send<id>(alert, sel("message"))) : "";
    }
};

TEST_P(ProfilePagesTest, EditorShowsCurrentNameAndCustomSwitch) {
    const Kind& k = GetParam();
    ASSERT_EQ(topClass(), k.editor);
    // No current name is stored yet, so the subtitle shows the first built-in name, "Original".
    EXPECT_EQ(row("Select Profile").subtitle, "Original");
    EXPECT_EQ(row("Copy Profile").subtitle, "Make a new profile based on this profile");
    EXPECT_EQ(row("Enable Settings").value, "off");
    EXPECT_EQ(row("Enable Settings").subtitle, std::string(k.name) == "Blur" ? "Use custom settings for blur." : "");
}

TEST_P(ProfilePagesTest, SelectionListsBuiltInsSortedThenCopiesAndReturnsWithTheName) {
    const Kind& k = GetParam();
    tap("Select Profile");
    ASSERT_EQ(topClass(), k.selection);
    // Built-ins are listed sorted, so Dark comes before Original even though Original was written
    // first. User copies keep their stored order, Mine before Alpha.
    EXPECT_EQ(rowLabels(), (std::vector<std::vector<std::string>>{{"Dark", "Original"}, {"Mine", "Alpha"}}));
    tap("Alpha");
    EXPECT_EQ(topClass(), k.editor);
    EXPECT_EQ(row("Select Profile").subtitle, "Alpha");
    EXPECT_EQ(current(), "Alpha");
    // Selecting a profile of one kind leaves the other kind's current name as it was.
    EXPECT_EQ(*value(kProfileSelectionFile, k.otherKey), plist::Value("Untouched"));
}

TEST_P(ProfilePagesTest, SelectionPageIsEmptyWithoutBuiltInFolder) {
    std::filesystem::remove_all(device().hostPath(GetParam().directory));
    tap("Select Profile");
    // Once the folder is gone, not even the user copies block appears: the page has no row
    // containers at all.
    EXPECT_TRUE(rowLabels().empty());
}

struct CopyCase {
    std::string typed;
    const char* current;  // afterwards
    const char* alert;    // the failure shown, or ""
};

// The cases run in order against one shared state. The refused names all come first, so the
// current name stays "(none)" until "  Night Sky\t" is accepted as "Night Sky". Acceptance is
// case-sensitive, because "night sky" is accepted afterwards. ".." is refused while "Night..Sky"
// is taken as typed.
TEST_P(ProfilePagesTest, CopyDialogTrimsAndRefusesTakenNames) {
    const CopyCase cases[] = {
        {" \t ", "(none)", ""},
        {"Mine", "(none)", "A profile with this name already exists."},
        // Refused whole, as typed: a NUL, another control character, bytes
        // that are not UTF-8.
        {std::string("Night\0Sky", 9), "(none)", profiles::kUnsafeNameMessage},
        {"Night\aSky", "(none)", profiles::kUnsafeNameMessage},
        {"Night\xffSky", "(none)", profiles::kUnsafeNameMessage},
        {"..", "(none)", profiles::kUnsafeNameMessage},
        {"  Night Sky\t", "Night Sky", ""},
        {"Night..Sky", "Night..Sky", ""},
        {"night sky", "night sky", ""},
    };
    for (const CopyCase& c : cases) {
        copyAs(c.typed);
        EXPECT_EQ(current(), c.current) << c.typed;
        EXPECT_EQ(alertMessage(), c.alert) << c.typed;
        // Any alert is dismissed so that the next copyAs does not find it still presented.
        if (id alert = presented()) act([&] { sim::pressAlertButton(alert, "OK"); });
        if (std::string(c.current) != "(none)") {
            EXPECT_EQ(row("Select Profile").subtitle, c.current);
        }
    }
    // Accepted names are appended in the order they were accepted, after the two copies SetUp
    // stored.
    const plist::Value* copies = value(kProfileSelectionFile, GetParam().userListKey);
    ASSERT_NE(copies, nullptr);
    EXPECT_EQ(*copies, plist::Value(plist::Array{plist::Value("Mine"), plist::Value("Alpha"),
                                                  plist::Value("Night Sky"), plist::Value("Night..Sky"),
                                                  plist::Value("night sky")}));
}

// The kind's name becomes the test-name suffix, for example Blur or App.
INSTANTIATE_TEST_SUITE_P(BothKinds, ProfilePagesTest, ::testing::Values(kBlur, kApp),
                         [](const auto& info) { return std::string(info.param.name); });

class EditorRowsTest : public PagesFixture {
protected:
    void SetUp() override { openRoot(); }
};

// First every slider is checked to start at its default with range 0 to its maximum. Then each
// slide must grow the settings file by exactly one key, which proves that no slider writes
// another's key.
TEST_F(EditorRowsTest, EachSliderWritesOnlyItsOwnKey) {
    tap("Blur Settings");
    struct Slider {
        const char* title;
        const char* key;
        double maximum;
        bool systemLibrary;
    };
    const Slider sliders[] = {
        {"Color Burn Tint Alpha.", "colorBurnTintAlpha", 1, true},
        {"Color Burn Tint Level.", "colorBurnTintLevel", 1, true},
        {"Color Offset Alpha.", "colorOffsetAlpha", 1, true},
        {"Darkening Tint Hue.", "darkeningTintHue", 1, true},
        {"Darkening Tint Saturation.", "darkeningTintSaturation", 1, true},
        {"Color Tint Alpha.", "colorTintAlpha", 1, true},
        {"Color Tint Mask Alpha.", "colorTintMaskAlpha", 1, true},
        {"Darkening Tint Alpha.", "darkeningTintAlpha", 1, true},
        {"Darkening Tint Brightness.", "darkeningTintBrightness", 1, true},
        {"Greyscale Tint Brightness.", "grayscaleTintAlpha", 1, true},
        {"Greyscale Tint Level.", "grayscaleTintLevel", 1, true},
        {"Saturation Delta Factor.", "saturationDeltaFactor", 25, true},
        {"Blur Radius.", "blurRadius", 50, true},
        {"Header Overlay Alpha.", "headerOverlayAlpha", 1, false},
        {"Body Overlay Alpha.", "bodyOverlayAlpha", 1, false},
    };
    for (const Slider& s : sliders) {
        kit::RowInfo r = row(s.title);
        EXPECT_EQ(r.maximum, s.maximum) << s.title;
        EXPECT_EQ(r.minimum, 0) << s.title;
        EXPECT_TRUE(r.isDefault) << s.title;
    }
    std::size_t n = 0;
    for (const Slider& s : sliders) {
        // A quarter of the maximum, for example 12.5 for Blur Radius (maximum 50) and 0.25 for the
        // alpha sliders.
        double v = s.maximum * 0.25;
        slide(s.title, v);
        EXPECT_EQ(file(kSettingsFile).size(), ++n) << s.title;
        EXPECT_EQ(*value(kSettingsFile, s.key), plist::Value(v)) << s.title;
        // Only sliders marked systemLibrary are repeated into the system settings file.
        EXPECT_EQ(value(kSystemSettingsFile, s.key) != nullptr, s.systemLibrary) << s.title;
    }
}

TEST_F(EditorRowsTest, ColourRowsShowTheDefaultUntilAColourIsChosen) {
    tap("Application Settings");
    for (const char* label : {"Primary Color", "Secondary Color", "Text Color", "Secondary Text Color", "Tint Color"}) {
        // Every colour row shows the same default text until a colour is stored.
        EXPECT_EQ(row(label).value, "#FF000") << label;
        EXPECT_TRUE(row(label).isDefault) << label;
    }
    // The five-digit "#12345" is refused, and the refusal writes nothing at all to the settings
    // file.
    EXPECT_FALSE(chooseColor("Text Color", "#12345"));
    EXPECT_TRUE(file(kSettingsFile).empty());
    // The surrounding spaces are trimmed and the 0x form is accepted. It is stored as "#1C1C1E",
    // in upper case with a leading #.
    EXPECT_TRUE(chooseColor("Text Color", " 0x1c1c1e "));
    EXPECT_EQ(*value(kSettingsFile, "textColor"), plist::Value("#1C1C1E"));
    EXPECT_EQ(row("Text Color").value, "#1C1C1E");
    // Choosing one colour leaves the other colour keys unwritten.
    EXPECT_EQ(value(kSettingsFile, "primaryColor"), nullptr);
}

}  // namespace
}  // namespace pages_test

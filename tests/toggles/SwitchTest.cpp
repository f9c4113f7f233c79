/*
 * Tests the Umbrane switch as the switch panel loads it. Each apply inverts the stored "enabled"
 * value whatever state was requested, writes the new value to the settings file and the preference
 * file, and posts one distributed and one Darwin notification. Before each apply the settings file
 * is removed, optionally rewritten, and the post log is drained with takePosts, so only that
 * apply's posts are compared. Further tests check that unrelated keys survive a flip, that an
 * observing application finds the new value in the file when the Darwin notification arrives, and
 * that the reported state follows writes made elsewhere.
 */
#include "common/Host.h"
#include "common/SettingsPaths.h"
#include "loader/DeviceImage.h"
#include "sim/switchpanel/SwitchPanel.h"
#include "tests/toggles/TogglesFixture.h"

namespace {

using testing_support::Heard;

constexpr const char* kSwitch = loader::kUmbraneSwitch;
// After every flip, this preference file's dark mode key is expected to match the new "enabled"
// value.
constexpr char kPreferenceFile[] = "/var/mobile/Library/Preferences/com.harrowdel.umbrane.plist";

// Compared as whole vectors, so the distributed post must come before the Darwin one.
const std::vector<std::string> kTurnOffPosts = {"distributed:com.harrowdel.umbrane.darkModeTurnedOff",
                                                "darwin:com.harrowdel.UmbraneXI.disable"};
const std::vector<std::string> kTurnOnPosts = {"distributed:com.harrowdel.umbrane.darkModeTurnedOn",
                                               "darwin:com.harrowdel.UmbraneXI.enable"};

class SwitchTest : public testing_support::TogglesFixture {
protected:
    // Replaces the whole file with a dictionary holding only "enabled", or an empty one when none
    // is given. It takes a plist::Value so a case can store a non-boolean such as the number 0.
    void writeEnabled(std::optional<plist::Value> enabled) {
        plist::Dict settings;
        if (enabled) settings.set(prefs::key::kEnabled, *enabled);
        writeFile(prefs::kSettingsFile, settings);
    }
    // Runs applyState inside the panel's service process and returns what it reports, which the
    // tests require to be true for the Umbrane switch.
    bool apply(bool requested) {
        bool known = false;
        sim::switchpanel::service(device()).run([&] { known = sim::switchpanel::applyState(kSwitch, requested); });
        return known;
    }
};

TEST_F(SwitchTest, ThePanelLoadsTheSwitchFromItsBundle) {
    Process& panel = sim::switchpanel::service(device());
    Process::Scope in(panel);
    EXPECT_EQ(sim::switchpanel::switchIdentifiers(), std::vector<std::string>{kSwitch});
    EXPECT_EQ(sim::switchpanel::title(kSwitch), "Umbrane");
    // Made in the panel when it loaded the bundle, nowhere else.
    EXPECT_NE(host::lookUpClass("umbraneswitchSwitch"), nullptr);
    // SpringBoard is launched only after the panel check, so the lookup in its scope shows the
    // class exists in the panel alone.
    Process& springBoard = launch(sim::identities::springBoard());
    Process::Scope inSpringBoard(springBoard);
    EXPECT_EQ(host::lookUpClass("umbraneswitchSwitch"), nullptr);
}

struct FlipCase {
    const char* label;
    std::optional<plist::Value> stored;  // "enabled" before the flip; none: no settings file
    bool requested;
    bool turnsOn;
};

// The switch always flips what the file says; the requested state is ignored.
const FlipCase kFlips[] = {
    {"no settings file, asked off", std::nullopt, false, false},
    {"no settings file, asked on", std::nullopt, true, false},
    {"on, asked on", true, true, false},
    {"on, asked off", true, false, false},
    {"off, asked off", false, false, true},
    {"off, asked on", false, true, true},
    {"number 0", 0, true, true},
};

// Removing the file first keeps one case's value from leaking into the next. For "number 0", the
// stored 0 reads as off, so the apply turns dark mode on although on was requested. With no file
// the switch reads as on and turns off.
TEST_F(SwitchTest, EveryApplyFlipsTheStoredStateAndBroadcastsIt) {
    for (const auto& c : kFlips) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(device().hostPath(prefs::kSettingsFile));
        if (c.stored) writeEnabled(c.stored);
        EXPECT_EQ(sim::switchpanel::state(device(), kSwitch), !c.turnsOn);
        takePosts();

        ASSERT_TRUE(apply(c.requested));

        EXPECT_EQ(storedBool(prefs::kSettingsFile), c.turnsOn);
        EXPECT_EQ(storedBool(kPreferenceFile, prefs::kDarkModePreferenceKey), c.turnsOn);
        EXPECT_EQ(takePosts(), c.turnsOn ? kTurnOnPosts : kTurnOffPosts);
        EXPECT_EQ(sim::switchpanel::state(device(), kSwitch), c.turnsOn);
    }
    // No case, whatever it stores, may create Eclipse's settings file.
    EXPECT_FALSE(exists(prefs::kEclipseSettingsFile));
}

TEST_F(SwitchTest, OtherKeysOfTheSettingsFileSurviveAFlip) {
    plist::Dict settings;
    settings.set(prefs::key::kDarkFolders, false);
    settings.set(prefs::key::kEnabled, true);
    settings.set(prefs::key::kPrimaryColor, "#101010");
    settings.set(prefs::key::kBlurRadius, 12.5);
    settings.set("userList", plist::Array{plist::Value("a"), plist::Value("b")});
    writeFile(prefs::kSettingsFile, settings);

    ASSERT_TRUE(sim::switchpanel::flip(device(), kSwitch));

    // Only "enabled" differs, so a flip must edit the existing dictionary rather than write a new
    // one.
    plist::Dict expected = settings;
    expected.set(prefs::key::kEnabled, false);
    EXPECT_EQ(readFile(prefs::kSettingsFile), expected);
}

// Applications re-read the file when told, so the file holds the new state
// before the Darwin post.
TEST_F(SwitchTest, ApplicationsHearTheSwitchAfterTheFileIsWritten) {
    // Launched before the flips so its observers exist. Starting from on, the first flip is heard
    // as disable with false in the file, the second as enable with true.
    Process& application = launchObservingApplication();
    ASSERT_TRUE(sim::switchpanel::flip(device(), kSwitch));
    ASSERT_TRUE(sim::switchpanel::flip(device(), kSwitch));
    EXPECT_EQ(heardBy(application), (std::vector<Heard>{{"com.harrowdel.UmbraneXI.disable", false},
                                                        {"com.harrowdel.UmbraneXI.enable", true}}));
}

TEST_F(SwitchTest, StateFollowsChangesMadeElsewhere) {
    // With no settings file the switch reports on, and a direct write of false is seen without any
    // flip.
    EXPECT_EQ(sim::switchpanel::state(device(), kSwitch), true);
    writeEnabled(false);
    EXPECT_EQ(sim::switchpanel::state(device(), kSwitch), false);
    EXPECT_FALSE(sim::switchpanel::flip(device(), "com.example.unknown"));
}

}  // namespace

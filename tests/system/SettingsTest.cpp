/*
 * Checks how the system library fills Settings in each host it loads into: defaults with no files,
 * flags from the system settings file, the profile from the selection file, numbers read as
 * booleans, a reload on the change notification, and loading above the version gate. In every test
 * the published() value expected equals darkModeEnabled at that point.
 */
#include "common/Host.h"
#include "system/UmbraneXI.h"
#include "tests/system/SystemFixture.h"

#include <string>
#include <vector>

namespace {

using umbranexi::Settings;

// A flag under test: its key in the settings file, the Settings member it fills (read as
// s.*value), and the value expected when the file lacks the key.
struct Flag {
    const char* key;
    bool Settings::*value;
    bool fallback;
};

// Fifteen flags; the second test stores each fallback negated, so lightCC is written true and
// enabled false, and every member must move off its default to pass.
const Flag kFlags[] = {
    {"enabled", &Settings::darkModeEnabled, true},
    {"lightCC", &Settings::lightCC, false},
    {"darkFolders", &Settings::darkFolders, true},
    {"enableDock", &Settings::enableDock, true},
    {"enableWidgets", &Settings::enableWidgets, true},
    {"enableNotifications", &Settings::enableNotifications, true},
    {"enableMedia", &Settings::enableMedia, true},
    {"toggleEclipse", &Settings::toggleEclipse, false},
    {"pageDots", &Settings::pageDots, false},
    {"whiteHeaders", &Settings::whiteHeaders, false},
    {"enableAlerts", &Settings::enableAlerts, true},
    {"hijackSnap", &Settings::hijackSnap, false},
    {"darkKeyboard", &Settings::darkKeyboard, true},
    {"ignoreAirPods", &Settings::ignoreAirPods, false},
    {"enableCustomBlur", &Settings::enableCustomBlur, false},
};

using SettingsTest = system_test::SystemFixture;

TEST_F(SettingsTest, WithoutFilesEveryValueTakesItsDefault) {
    Settings& s = settingsOf(launch(sim::identities::springBoard()));
    for (const Flag& f : kFlags) EXPECT_EQ(s.*f.value, f.fallback) << f.key;
    EXPECT_EQ(s.profile, "Original");
    EXPECT_EQ(published(), true);
}

TEST_F(SettingsTest, StoredValuesComeFromTheSystemSettingsFile) {
    plist::Dict stored, decoy;
    for (const Flag& f : kFlags) {
        stored.set(f.key, !f.fallback);
        // decoy holds the defaults, so reading the pages' file in place of the system file would
        // make every check below fail.
        decoy.set(f.key, f.fallback);
    }
    write(prefs::kSystemSettingsFile, stored);
    // The pages' settings file is not the library's.
    write(prefs::kSettingsFile, decoy);
    plist::Dict selection;
    selection.set("currentProfile", "Midnight");
    write(prefs::kProfileSelectionFile, selection);

    // A widget host, so loading is shown beyond SpringBoard.
    Settings& s = settingsOf(launch(sim::identities::weatherWidget()));
    for (const Flag& f : kFlags) EXPECT_EQ(s.*f.value, !f.fallback) << f.key;
    EXPECT_EQ(s.profile, "Midnight");
    EXPECT_EQ(published(), false);
}

TEST_F(SettingsTest, NumbersCountAsBooleans) {
    plist::Dict stored;
    // 0 must read as false and 2 as true, not only 1.
    stored.set("enabled", 0);
    stored.set("pageDots", 2);
    write(prefs::kSystemSettingsFile, stored);
    Settings& s = settingsOf(launch(sim::identities::springBoard()));
    EXPECT_FALSE(s.darkModeEnabled);
    EXPECT_TRUE(s.pageDots);
    EXPECT_EQ(published(), false);
}

// Both hosts first load profile Midnight; the files then change, and one post made from a third
// process must make each of them reload.
TEST_F(SettingsTest, TheChangeNotificationReloadsEveryHost) {
    plist::Dict selection;
    selection.set("currentProfile", "Midnight");
    write(prefs::kProfileSelectionFile, selection);
    Process& springBoard = launch(sim::identities::springBoard());
    Process& auth = launch(sim::identities::service("com.apple.CoreAuthUI", "CoreAuthUI"));
    ASSERT_EQ(settingsOf(springBoard).profile, "Midnight");

    // An empty selection has no currentProfile, so both hosts fall back to Original.
    write(prefs::kProfileSelectionFile, plist::Dict{});
    plist::Dict stored;
    stored.set("enabled", false);
    write(prefs::kSystemSettingsFile, stored);
    remove(system_test::kPreferencePath);
    launch(sim::identities::settingsApp()).run([] { host::darwinPost("com.harrowdel.velorinprefs/changed"); });

    for (Process* p : {&springBoard, &auth}) {
        EXPECT_EQ(settingsOf(*p).profile, "Original") << p->identity().name;
        EXPECT_FALSE(settingsOf(*p).darkModeEnabled) << p->identity().name;
    }
    EXPECT_EQ(published(), false);
}

// Version 12.1 is above the gate, yet the file is read: enabled and enableDock come from it and
// darkKeyboard keeps its default true.
TEST_F(SettingsTest, AHostStoppedAtTheGateStillLoadsAndPublishes) {
    device().setSystemVersion("12.1");
    plist::Dict stored;
    stored.set("enabled", false);
    stored.set("enableDock", false);
    write(prefs::kSystemSettingsFile, stored);
    Process& springBoard = launch(sim::identities::springBoard());
    EXPECT_FALSE(settingsOf(springBoard).darkModeEnabled);
    EXPECT_FALSE(settingsOf(springBoard).enableDock);
    EXPECT_TRUE(settingsOf(springBoard).darkKeyboard);
    EXPECT_EQ(published(), false);

    stored.set("enabled", true);
    write(prefs::kSystemSettingsFile, stored);
    // The post, run inside SpringBoard, makes it re-read the file, and published() follows enabled
    // to true.
    springBoard.run([] { host::darwinPost("com.harrowdel.velorinprefs/changed"); });
    EXPECT_TRUE(settingsOf(springBoard).darkModeEnabled);
    EXPECT_EQ(published(), true);
}

}  // namespace

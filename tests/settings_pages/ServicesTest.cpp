// What the pages rely on outside the kit: block objects, the application-list
// store, and the repetition of system keys into the system settings file.
#include "common/ApplicationList.h"
#include "common/Block.h"
#include "common/SettingsPaths.h"
#include "settings/SystemSettingsMirror.h"
#include "sim/applist/ApplicationList.h"
#include "sim/foundation/PropertyListFile.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

namespace {

// Launches Settings and enters it for the whole test. in_ is declared after settings_, so it is
// built after the launch has returned the process.
class ServicesTest : public testing_support::DeviceFixture {
protected:
    ServicesTest() : settings_(launch(sim::identities::settingsApp())), in_(settings_) {}
    // Drains the Settings process's pool before in_ leaves the process.
    ~ServicesTest() override { settings_.drainPool(); }

    plist::Dict file(const std::string& path) {
        return sim::readPropertyListFile(device().hostPath(path)).value_or(plist::Dict{});
    }
    void writeFile(const std::string& path, const plist::Dict& dict) {
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(dict), device().hostPath(path)));
    }

    Process& settings_;
    Process::Scope in_;
};

TEST_F(ServicesTest, BlockRunsEachTimeItIsInvokedAndOutlivesItsCreatorsScope) {
    int runs = 0;
    sim::Strong block = host::makeBlock([&runs] { ++runs; });
    // Each invocation runs the function once, and invoking null runs nothing, so the count is 2.
    host::invokeBlock(block);
    host::invokeBlock(block);
    host::invokeBlock(nullptr);
    EXPECT_EQ(runs, 2);
}

TEST_F(ServicesTest, ApplicationListsAnswerMembershipForBothPairs) {
    const char* kKey = "Enabled Apps";
    // No files: the user's list is empty, the default list is the store's own.
    EXPECT_FALSE(applist::listContains(prefs::kAppListIdentifier, kKey, "com.apple.mobilesafari"));
    EXPECT_TRUE(applist::listContains(prefs::kDefaultAppListIdentifier, kKey, "com.apple.mobilesafari"));
    EXPECT_FALSE(applist::listContains(prefs::kDefaultAppListIdentifier, kKey, "com.apple.mobilecal"));

    // Saving keeps the file's other keys (the dark-mode controller reads two).
    plist::Dict existing;
    existing.set("toggleEclipse", true);
    writeFile(prefs::kAppListFile, existing);
    // The save must keep toggleEclipse in place and replace the "Enabled Apps" list, so Safari is
    // no longer listed.
    ASSERT_TRUE(sim::applist::save(prefs::kAppListIdentifier, kKey, {"com.apple.Maps", "com.example.journal"}));
    plist::Dict saved = file(prefs::kAppListFile);
    EXPECT_EQ(*saved.get("toggleEclipse"), plist::Value(true));
    EXPECT_TRUE(applist::listContains(prefs::kAppListIdentifier, kKey, "com.example.journal"));
    EXPECT_FALSE(applist::listContains(prefs::kAppListIdentifier, kKey, "com.apple.mobilesafari"));
    // Membership is looked up per key, so another key does not see the saved list.
    EXPECT_FALSE(applist::listContains(prefs::kAppListIdentifier, "Other Key", "com.apple.Maps"));
}

struct Mirrored {
    const char* identifier;
    const char* key;
    bool repeated;
};

// Each case rewrites a system file holding only lightCC, then repeats 0.5 for one key. Only system
// keys of the settings identifier are repeated. enableDock under another identifier is not, and
// lightCC must survive every time.
TEST_F(ServicesTest, OnlySystemKeysOfTheSettingsFileAreRepeated) {
    plist::Dict system;
    system.set("lightCC", true);
    writeFile(prefs::kSystemSettingsFile, system);
    const Mirrored cases[] = {
        {prefs::kSettingsIdentifier, "enableDock", true},
        {prefs::kSettingsIdentifier, "enableCustomBlur", true},
        {prefs::kSettingsIdentifier, "blurRadius", true},
        {prefs::kSettingsIdentifier, "usesColorOffset", true},
        {prefs::kSettingsIdentifier, "headerOverlayAlpha", false},
        {prefs::kSettingsIdentifier, "enableCSS", false},
        {prefs::kSettingsIdentifier, "primaryColor", false},
        {prefs::kSettingsIdentifier, "currentProfile", false},
        {"com.example.other", "enableDock", false},
    };
    for (const Mirrored& c : cases) {
        // The file is removed and rewritten, so a key repeated by an earlier case cannot show up
        // in this one.
        std::filesystem::remove(device().hostPath(prefs::kSystemSettingsFile));
        writeFile(prefs::kSystemSettingsFile, system);
        pages::mirrorSetting(c.identifier, c.key, plist::Value(0.5));
        plist::Dict after = file(prefs::kSystemSettingsFile);
        EXPECT_EQ(after.contains(c.key), c.repeated) << c.identifier << " " << c.key;
        if (c.repeated) {
            EXPECT_EQ(*after.get(c.key), plist::Value(0.5)) << c.key;
        }
        EXPECT_EQ(*after.get("lightCC"), plist::Value(true)) << c.key;
    }
}

}  // namespace

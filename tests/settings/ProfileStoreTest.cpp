/*
 * Tests for the profile store: how the built-in and user-copy names of the two profile kinds are
 * listed, how a selection is recorded in the selection file, and how a copy is made and what it
 * writes. The fixture's helpers reach the host files behind device paths, so copies can be
 * compared byte for byte with their sources. recordSelection rewrites the selection file, and
 * resetFiles brings back the shipped state. The failure cases use both to start each case from a
 * fresh device and then check that the preferences folder is unchanged.
 */
#include "settings/ProfileStore.h"

#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "loader/BuiltInProfiles.h"
#include "tests/settings/SettingsTestFixture.h"

#include <functional>
#include <map>
#include <set>

namespace {

using profiles::Kind;
using testing_support::SettingsFixture;

const std::string kBlurDir = prefs::kBlurProfilesDirectory;
const std::string kSelection = prefs::kProfileSelectionFile;

// Dereferences the optional path, so callers pass only names that userCopyPath accepts.
std::string userCopy(const std::string& name) { return *profiles::userCopyPath(Kind::Blur, name); }

// A dictionary holding only the radius key, used as file content that differs from any shipped
// profile.
plist::Dict blurFile(double radius) {
    plist::Dict d;
    d.set(prefs::key::kBlurRadius, radius);
    return d;
}

class ProfileStoreTest : public SettingsFixture {
public:
    std::filesystem::path hostPath(const std::string& devicePath) { return device().hostPath(devicePath); }
    // Reads the whole file as bytes, so copies can be compared exactly. A file that cannot be
    // opened reads as an empty string.
    std::string raw(const std::string& devicePath) {
        std::ifstream in(hostPath(devicePath), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every entry of a folder with its bytes ("folder" for a sub-folder).
    std::map<std::string, std::string> folderContents(const std::string& folder) {
        // Builds the path by plain concatenation, so the folder must end with a separator.
        std::map<std::string, std::string> out;
        // A sub-folder is recorded as "folder". This lets a directory created in place of the
        // selection file show up when the contents before and after are compared.
        for (const auto& e : std::filesystem::directory_iterator(hostPath(folder)))
            out[e.path().filename()] = e.is_directory() ? "folder" : raw(folder + e.path().filename().string());
        return out;
    }
    // Built-in blur profile names as the file system lists them.
    std::vector<std::string> listedBlurNames() {
        // Keeps the order in which contentsOfDirectory returns the entries, which the tests treat
        // as the listing order rather than a sorted one.
        std::vector<std::string> entries;
        host::contentsOfDirectory(kBlurDir, entries);
        // Assumes that every entry ends in ".plist".
        for (auto& e : entries) e.erase(e.size() - 6);  // ".plist"
        return entries;
    }
    // Writes the whole selection file, so any key not passed here, such as the current app
    // profile, is gone afterwards.
    void recordSelection(const std::string& current, plist::Array copies) {
        plist::Dict d;
        d.set(prefs::key::kCurrentProfile, current);
        d.set(prefs::key::kUserProfiles, std::move(copies));
        ASSERT_TRUE(host::writePropertyList(d, kSelection));
    }
    // A device as it was made: shipped profiles, empty preferences folder.
    void resetFiles() {
        // Removes both folders and reinstalls the shipped profiles, giving each case an empty
        // preferences folder and the original built-ins.
        std::filesystem::remove_all(hostPath(prefs::kPreferencesDirectory));
        std::filesystem::remove_all(hostPath(kBlurDir));
        loader::installBuiltInProfiles(device());
    }
};

TEST_F(ProfileStoreTest, AFreshDeviceHasTheShippedProfiles) {
    // Built-in names come back sorted, and a fresh device has no user copies.
    EXPECT_EQ(profiles::profileNames(Kind::Blur),
              (std::vector<std::string>{"Graphite", "Midnight", "Noir", "Original", "Pride"}));
    EXPECT_EQ(profiles::profileNames(Kind::App),
              (std::vector<std::string>{"Forest", "Midnight", "Original", "True Dark"}));
}

TEST_F(ProfileStoreTest, ShippedProfilesFollowTheKeyTablesAndDifferFromEachOther) {
    std::vector<profiles::BlurProfile> seen;
    for (const auto& name : profiles::profileNames(Kind::Blur)) {
        SCOPED_TRACE(name);
        auto dict = profiles::builtInProfile(Kind::Blur, name);
        // Each shipped blur profile holds exactly 22 keys.
        EXPECT_EQ(dict->size(), 22u);
        for (const auto& key : profiles::kBlurKeys) {
            const plist::Value* v = dict->get(key.key);
            ASSERT_TRUE(v) << key.key;
            // Flag keys must hold booleans. Every other key must convert to a number between 0 and
            // its table maximum.
            if (key.flag) {
                EXPECT_TRUE(v->is<bool>()) << key.key;
                continue;
            }
            // With a fallback of -1, a value that does not convert fails the range check.
            float value = prefs::floatForKey(*dict, key.key, -1);
            EXPECT_TRUE(value >= 0 && value <= key.maximum) << key.key;
        }
        auto profile = profiles::readBlurProfile(name);
        // Compares with every profile seen before, so all shipped profiles differ pairwise.
        for (const auto& other : seen) EXPECT_NE(profile, other);
        seen.push_back(profile);
    }
    EXPECT_EQ(profiles::readBlurProfile("Original"), profiles::BlurProfile{});  // the fallbacks are its values

    std::set<std::string> backgrounds;
    for (const auto& name : profiles::profileNames(Kind::App)) {
        SCOPED_TRACE(name);
        for (const char* key : {prefs::key::kPrimaryColor, prefs::key::kSecondaryColor, prefs::key::kTextColor,
                                prefs::key::kSecondaryTextColor, prefs::key::kTintColor}) {
            std::string colour = profiles::appProfileColor(name, key);
            // Each colour is 7 characters long and uses only "#" and upper-case hex digits.
            EXPECT_EQ(colour.size(), 7u) << key;
            EXPECT_EQ(colour.find_first_not_of("#0123456789ABCDEF"), std::string::npos) << key;
        }
        backgrounds.insert(profiles::appProfileColor(name, prefs::key::kPrimaryColor));
    }
    // Four distinct background colours, one for each shipped app profile.
    EXPECT_EQ(backgrounds.size(), 4u);
}

TEST_F(ProfileStoreTest, NamesAreTheSortedBuiltInsThenUserCopiesInOrderOfCreation) {
    // Clears the built-ins so that only the empty files written below are listed.
    std::filesystem::remove_all(hostPath(kBlurDir));
    // File names sort before their extensions go: "b c.plist" before "b.plist".
    for (const char* file : {"b.plist", "Zed.plist", "apple.plist", "Apple.plist", "b c.plist"})
        writeRaw(kBlurDir + file, "");
    // The integer 7 in the copy list is skipped when names are listed. "Zed" is both a built-in
    // and a user copy, and both entries are listed.
    recordSelection("Zed", plist::Array{"mine 2", "mine 1", 7, "Zed"});
    // Sorting is by byte on the full file name. Upper case comes before lower case ("Apple",
    // "Zed", then "apple"), and "b c.plist" comes before "b.plist" because a space (0x20) sorts
    // below a dot (0x2E).
    EXPECT_EQ(profiles::profileNames(Kind::Blur),
              (std::vector<std::string>{"Apple", "Zed", "apple", "b c", "b", "mine 2", "mine 1", "Zed"}));
    // The other kind keeps its own folder and list.
    EXPECT_EQ(profiles::profileNames(Kind::App).size(), 4u);
}

TEST_F(ProfileStoreTest, SelectingRecordsTheNameAndKeepsTheRest) {
    // With no selection file, the current app profile falls back to "Original".
    EXPECT_EQ(profiles::currentProfileName(Kind::App), "Original");  // pages' fallback
    recordSelection("Pride", plist::Array{"mine"});
    ASSERT_TRUE(profiles::selectProfile(Kind::App, "Forest"));
    ASSERT_TRUE(profiles::selectProfile(Kind::Blur, "Noir"));
    // The two selections write separate keys, and the user copy list written earlier survives
    // both.
    plist::Dict d = prefs::settingsDictionary(kSelection);
    EXPECT_EQ(prefs::stringForKey(d, prefs::key::kCurrentProfile, ""), "Noir");
    EXPECT_EQ(prefs::stringForKey(d, prefs::key::kCurrentAppProfile, ""), "Forest");
    EXPECT_EQ(*d.get(prefs::key::kUserProfiles), plist::Value(plist::Array{"mine"}));
    EXPECT_EQ(profiles::currentProfileName(Kind::Blur), "Noir");
}

TEST_F(ProfileStoreTest, CopyingTheDefaultBuiltInRecordsTheCopy) {
    // With no selection file, the copy comes from the current, default built-in "Original".
    ASSERT_FALSE(exists(kSelection));
    auto result = profiles::copyProfile(Kind::Blur, "My Blur");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(raw(userCopy("My Blur")), raw(kBlurDir + "Original.plist"));
    plist::Dict d = prefs::settingsDictionary(kSelection);
    EXPECT_EQ(prefs::stringForKey(d, prefs::key::kCurrentProfile, ""), "My Blur");
    EXPECT_EQ(*d.get(prefs::key::kUserProfiles), plist::Value(plist::Array{"My Blur"}));
    EXPECT_EQ(profiles::profileNames(Kind::Blur).back(), "My Blur");
    // The library reads only built-in files: a selected copy gives the fallbacks.
    EXPECT_EQ(profiles::readBlurProfile("My Blur"), profiles::BlurProfile{});

    // A name differing only in case is a different name.
    ASSERT_TRUE(profiles::copyProfile(Kind::Blur, "my blur").ok);
    // Copies are appended in order of creation, and names are compared with case.
    EXPECT_EQ(*prefs::settingsDictionary(kSelection).get(prefs::key::kUserProfiles),
              plist::Value(plist::Array{"My Blur", "my blur"}));
}

TEST_F(ProfileStoreTest, CopyingAUserCopyReadsThePreferencesFolder) {
    // The source is a user copy, so the store must read it from the preferences folder rather than
    // from the built-in folder.
    ASSERT_TRUE(host::writePropertyList(blurFile(33), userCopy("Mine")));
    recordSelection("Mine", plist::Array{"Mine"});
    ASSERT_TRUE(profiles::copyProfile(Kind::Blur, "Mine again").ok);
    EXPECT_EQ(raw(userCopy("Mine again")), raw(userCopy("Mine")));
}

// The current profile is the first listed built-in, and the new name is the last listed built-in.
// The copy is accepted and holds the current profile's bytes. Compare the failure case where the
// order is reversed.
TEST_F(ProfileStoreTest, ABuiltInNameListedAfterTheCurrentOneIsAccepted) {
    auto listed = listedBlurNames();
    ASSERT_GE(listed.size(), 2u);
    recordSelection(listed.front(), {});
    auto result = profiles::copyProfile(Kind::Blur, listed.back());
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(raw(userCopy(listed.back())), raw(kBlurDir + listed.front() + ".plist"));
}

TEST_F(ProfileStoreTest, AppProfilesCopyTheirOwnFilesAndKeys) {
    ASSERT_TRUE(profiles::selectProfile(Kind::App, "Forest"));
    ASSERT_TRUE(profiles::copyProfile(Kind::App, "Woods").ok);
    // App copies use their own file name pattern in the preferences folder.
    std::string copy = prefs::kPreferencesDirectory + std::string("com.harrowdel.UmbraneXI-app-profile-Woods.plist");
    EXPECT_EQ(raw(copy), raw(std::string(prefs::kAppProfilesDirectory) + "Forest.plist"));
    plist::Dict d = prefs::settingsDictionary(kSelection);
    EXPECT_EQ(prefs::stringForKey(d, prefs::key::kCurrentAppProfile, ""), "Woods");
    EXPECT_EQ(*d.get(prefs::key::kUserAppProfiles), plist::Value(plist::Array{"Woods"}));
    // Copying an app profile leaves the blur list key untouched.
    EXPECT_FALSE(d.contains(prefs::key::kUserProfiles));
    // The name of a shipped app profile is refused.
    EXPECT_EQ(profiles::copyProfile(Kind::App, "True Dark").message, profiles::kNameTakenMessage);
}

// An empty name stands for the first listed built-in. A null setUp means that case needs no
// preparation.
struct CopyFailure {
    const char* label;
    std::function<void(ProfileStoreTest&)> setUp;
    std::string name;
    std::string message;
};

TEST_F(ProfileStoreTest, FailedCopiesShowTheirMessageAndRecordNothing) {
    // The platform's message names the file it copies from.
    const std::string kExists =
        "\u201cOriginal.plist\u201d couldn\u2019t be copied to \u201cPreferences\u201d because an item with the same "
        "name already exists.";
    // Each case covers one reason for refusal, and each expects its exact message. The name checks
    // apply to both the new name and the recorded current name.
    const CopyFailure cases[] = {
        {"name of a user copy", [](auto& t) { t.recordSelection("Original", {"Mine"}); }, "Mine",
         profiles::kNameTakenMessage},
        {"built-in listed before the current one", [](auto& t) { t.recordSelection(t.listedBlurNames().back(), {}); },
         "", profiles::kNameTakenMessage},
        {"the current built-in itself", [](auto& t) { t.recordSelection("Pride", {}); }, "Pride",
         profiles::kNameTakenMessage},
        {"built-in folder missing", [](auto& t) { std::filesystem::remove_all(t.hostPath(kBlurDir)); }, "New",
         "The folder \u201cProfiles\u201d doesn\u2019t exist."},
        {"source missing", [](auto& t) { t.recordSelection("Ghost", {"Ghost"}); }, "New",
         "The file \u201ccom.harrowdel.UmbraneXI-profile-Ghost.plist\u201d couldn\u2019t be opened because there is "
         "no such file."},
        {"destination left from an earlier copy",
         [](auto&) { ASSERT_TRUE(host::writePropertyList(blurFile(1), userCopy("Taken"))); }, "Taken", kExists},
        {"selection file cannot be written",
         [](auto& t) { std::filesystem::create_directories(t.hostPath(kSelection)); }, "New",
         profiles::kNotRecordedMessage},
        {"path separator", nullptr, "../App Profiles/Forest", profiles::kUnsafeNameMessage},
        {"parent folder", nullptr, "..", profiles::kUnsafeNameMessage},
        {"NUL byte", nullptr, std::string("a\0b", 3), profiles::kUnsafeNameMessage},
        {"unsafe current name", [](auto& t) { t.recordSelection("../../../../etc/passwd", {}); }, "New",
         profiles::kUnsafeCurrentMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        resetFiles();
        if (c.setUp) c.setUp(*this);
        // Resolved after setUp, because setUp can change what is listed.
        std::string name = c.name.empty() ? listedBlurNames().front() : c.name;
        // Snapshot taken after setUp, so only changes made by the copy itself are caught.
        auto preferencesBefore = folderContents(prefs::kPreferencesDirectory);

        auto result = profiles::copyProfile(Kind::Blur, name);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(folderContents(prefs::kPreferencesDirectory), preferencesBefore);
    }
}

}  // namespace

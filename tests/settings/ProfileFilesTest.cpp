#include "common/ProfileFiles.h"

#include "common/CachedFile.h"
#include "common/SettingsPaths.h"
#include "sim/foundation/FileOperations.h"
#include "sim/foundation/PropertyListFile.h"
#include "tests/settings/SettingsTestFixture.h"

#include <chrono>
#include <thread>

namespace {

using profiles::Kind;
using testing_support::SettingsFixture;

const std::string kPath = std::string(prefs::kBlurProfilesDirectory) + "Test.plist";

plist::Dict withRadius(double radius) {
    plist::Dict d;
    d.set(prefs::key::kBlurRadius, radius);
    d.set(prefs::key::kBodyOverlayAlpha, 0.3);
    return d;
}

class ProfileFilesTest : public SettingsFixture {
protected:
    float radius() { return profiles::readBlurProfile("Test").backdrop.blurRadius; }
    void replace(double radius) { ASSERT_TRUE(host::writePropertyList(withRadius(radius), kPath)); }
};

TEST_F(ProfileFilesTest, ValuesAreSinglePrecisionWithFallbacksForTheRest) {
    EXPECT_EQ(profiles::readBlurProfile("Missing"), profiles::BlurProfile{});
    replace(35);
    profiles::BlurProfile expected;
    expected.backdrop.blurRadius = 35;
    expected.bodyOverlayAlpha = 0.3f;  // the nearest single-precision value
    EXPECT_EQ(profiles::readBlurProfile("Test"), expected);
}

TEST_F(ProfileFilesTest, EveryChangeWithinTheSameSecondIsSeen) {
    replace(11);
    EXPECT_EQ(radius(), 11);
    replace(12);  // atomic replace, same size
    EXPECT_EQ(radius(), 12);
    replace(14);
    replace(15);  // may reuse the inode read last, freed by the previous replace
    EXPECT_EQ(radius(), 15);
    std::string bytes = sim::toXml(plist::Value(withRadius(13)));
    writeRaw(kPath, bytes);  // rewritten in place, same size
    EXPECT_EQ(radius(), 13);
    ASSERT_TRUE(host::removeItem(kPath));
    EXPECT_EQ(radius(), 20);
}

TEST_F(ProfileFilesTest, WhileNothingChangesThroughTheHostTheFileIsNotConsulted) {
    replace(11);
    auto first = prefs::cachedDictionary(kPath);  // parsed, its stamp not yet settled
    std::filesystem::remove(device().hostPath(kPath));  // behind the host's back
    EXPECT_EQ(prefs::cachedDictionary(kPath), first);
    // Any change through the host, even to another file, sends the reader back to the file.
    ASSERT_TRUE(host::writePropertyList(plist::Dict{}, std::string(prefs::kPreferencesDirectory) + "other.plist"));
    EXPECT_TRUE(prefs::cachedDictionary(kPath)->empty());
}

TEST_F(ProfileFilesTest, ASettledFileIsParsedOnceAndItsReplacementIsSeen) {
    replace(11);
    std::this_thread::sleep_for(std::chrono::duration<double>(sim::kStampSettleSeconds + 0.2));
    auto first = prefs::cachedDictionary(kPath);
    EXPECT_EQ(prefs::cachedDictionary(kPath), first);  // unchanged: the same parse
    EXPECT_EQ(radius(), 11);

    replace(12);
    auto second = prefs::cachedDictionary(kPath);
    EXPECT_NE(second, first);
    EXPECT_EQ(radius(), 12);
    EXPECT_EQ(first->size(), 2u);  // what a caller holds stays intact
}

TEST_F(ProfileFilesTest, NamesThatLeaveTheFolderReadAsMissing) {
    // A complete blur profile one folder over, reachable only through "..".
    ASSERT_TRUE(host::writePropertyList(withRadius(44), std::string(prefs::kAppProfilesDirectory) + "Sneaky.plist"));
    for (const std::string& name :
         std::vector<std::string>{"../App Profiles/Sneaky", "..", ".", "Sub/Test", std::string("Test\0", 5)}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(profiles::builtInPath(Kind::Blur, name));
        EXPECT_FALSE(profiles::userCopyPath(Kind::App, name));
        EXPECT_EQ(profiles::readBlurProfile(name), profiles::BlurProfile{});
    }
    EXPECT_EQ(profiles::appProfileColor("../../../../var/mobile/x", prefs::key::kPrimaryColor), "");
}

// Dots inside a name neither leave the folder nor break the file name.
TEST_F(ProfileFilesTest, NamesWithDotsInsideReadTheirFile) {
    for (const char* name : {"Dark..Blue", "...Dots", "Trailing.."}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(host::writePropertyList(withRadius(7), std::string(prefs::kBlurProfilesDirectory) + name + ".plist"));
        EXPECT_EQ(profiles::readBlurProfile(name).backdrop.blurRadius, 7);
        EXPECT_TRUE(profiles::userCopyPath(Kind::Blur, name));
    }
}

}  // namespace

// Values made from a cached file are made once per content of the file, and
// again as soon as it changes; a file that cannot be named reads as missing.
#include "common/CachedFile.h"
#include "common/ProfileFiles.h"
#include "common/SettingsPaths.h"
#include "tests/settings/SettingsTestFixture.h"

namespace {

int made = 0;

// A value that counts how often it is made.
struct Radius {
    double radius;
};
Radius radiusOf(const plist::Dict& dictionary) {
    ++made;
    const plist::Value* v = dictionary.get(prefs::key::kBlurRadius);
    const double* radius = v ? v->as<double>() : nullptr;
    return {radius ? *radius : -1};
}

class FileCacheTest : public testing_support::SettingsFixture {
protected:
    void SetUp() override { made = 0; }
    static void write(double radius, const std::string& name = "Cache") {
        plist::Dict d;
        d.set(prefs::key::kBlurRadius, radius);
        ASSERT_TRUE(host::writePropertyList(d, std::string(prefs::kBlurProfilesDirectory) + name + ".plist"));
    }
    static double read(std::string_view name = "Cache") {
        return profiles::builtInProfileValue<radiusOf>(profiles::Kind::Blur, name).radius;
    }
};

TEST_F(FileCacheTest, AValueIsMadeOncePerContentOfItsFile) {
    EXPECT_EQ(read(), -1);  // missing: made from an empty dictionary
    write(12);
    EXPECT_EQ(read(), 12);
    EXPECT_EQ(read(), 12);
    EXPECT_EQ(made, 2);
    write(13);
    EXPECT_EQ(read(), 13);
    EXPECT_EQ(made, 3);
    // The dictionary and the converted profile of the same file are kept apart.
    EXPECT_EQ(profiles::readBlurProfile("Cache").backdrop.blurRadius, 13);
    EXPECT_EQ(read(), 13);
    EXPECT_EQ(made, 3);
}

TEST_F(FileCacheTest, ANameThatLeavesItsFolderReadsAsMissing) {
    plist::Dict d;
    d.set(prefs::key::kBlurRadius, 40.0);
    ASSERT_TRUE(host::writePropertyList(d, std::string(prefs::kAppProfilesDirectory) + "Cache.plist"));
    EXPECT_EQ(read("../App Profiles/Cache"), -1);
    EXPECT_TRUE(profiles::builtInProfile(profiles::Kind::Blur, "../App Profiles/Cache")->empty());
    EXPECT_TRUE(prefs::cachedDictionary(prefs::FileName{})->empty());
}

// The value read last is answered again while nothing changed, but never for
// another name, nor after its file's entry made way for others.
TEST_F(FileCacheTest, TheRecentValueIsTheAskedFilesWhileItsEntryLasts) {
    write(1, "A");
    write(2, "B");
    EXPECT_EQ(read("A"), 1);
    EXPECT_EQ(read("B"), 2);
    EXPECT_EQ(read("A"), 1);
    EXPECT_EQ(made, 2);
    for (int i = 0; i < 10; ++i)  // more files than the cache keeps: A's entry goes
        prefs::cachedDictionary(std::string(prefs::kBlurProfilesDirectory) + "Other" + std::to_string(i) + ".plist");
    EXPECT_EQ(read("A"), 1);
    EXPECT_EQ(made, 3);
}

}  // namespace

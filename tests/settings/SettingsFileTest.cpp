/*
 * Tests how stored values convert to booleans, floats and strings, and how settings files are read
 * and updated. A table of values is checked against boolForKey and floatForKey. Other tests cover
 * missing keys and non-string values, missing or malformed files that read as empty, and
 * setValueInFile, which creates a file or rewrites one key while keeping the others.
 */
#include "common/SettingsFile.h"

#include "common/SettingsPaths.h"
#include "tests/settings/SettingsTestFixture.h"

#include <cmath>
#include <limits>

namespace {

using testing_support::SettingsFixture;

struct ConversionCase {
    const char* label;
    plist::Value value;
    // An empty optional means no conversion happens, and the caller's fallback comes back
    // unchanged.
    std::optional<bool> asBool;  // none: no conversion, the fallback applies
    std::optional<float> asFloat;
};

// For strings, the boolean does not follow the float. "yes" gives true but 0.0, while "+0.5" gives
// false but 0.5. Leading blanks are skipped, and a numeric prefix is read ("1e3x" gives 1000).
// "1e300" overflows a float to infinity.
const ConversionCase kConversions[] = {
    {"YES", true, true, 1.0f},
    {"NO", false, false, 0.0f},
    {"integer 0", 0, false, 0.0f},
    {"integer 2", 2, true, 2.0f},
    {"integer -1", -1, true, -1.0f},
    {"real 0", 0.0, false, 0.0f},
    {"real 0.25", 0.25, true, 0.25f},
    {"real 0.3 as single precision", 0.3, true, 0.3f},
    {"leading blank", " 12", true, 12.0f},
    {"blanks and line breaks", "\n\t3.5abc", true, 3.5f},
    {"yes", "yes", true, 0.0f},
    {"True", "True", true, 0.0f},
    {"no", "no", false, 0.0f},
    {"zero", "0", false, 0.0f},
    {"zeros", "000", false, 0.0f},
    {"minus one", "-1", true, -1.0f},
    {"signed zeros then digit", "  -007", true, -7.0f},
    {"plus then point", "+0.5", false, 0.5f},
    {"point first", ".75", false, 0.75f},
    {"exponent", "1e3x", true, 1000.0f},
    {"exponent without digits", "2e", true, 2.0f},
    {"empty", "", false, 0.0f},
    {"words", "abc", false, 0.0f},
    {"beyond float", "1e300", true, std::numeric_limits<float>::infinity()},
    {"dictionary", plist::Dict{}, std::nullopt, std::nullopt},
    {"array", plist::Array{plist::Value(1)}, std::nullopt, std::nullopt},
    {"data", plist::Data{{1, 2}}, std::nullopt, std::nullopt},
    {"date", plist::Date{10}, std::nullopt, std::nullopt},
};

TEST(SettingsConversions, EachValueUsesItsOwnConversionOrTheFallback) {
    for (const auto& c : kConversions) {
        SCOPED_TRACE(c.label);
        plist::Dict d;
        d.set("k", c.value);
        // Both fallbacks are tried, so a case only passes as "no conversion" if it returns
        // whichever fallback it is given.
        for (bool fallback : {false, true}) EXPECT_EQ(prefs::boolForKey(d, "k", fallback), c.asBool.value_or(fallback));
        EXPECT_EQ(prefs::floatForKey(d, "k", 7.0f), c.asFloat.value_or(7.0f));
    }
}

TEST(SettingsConversions, MissingKeysAndNonStringsTakeTheFallback) {
    plist::Dict d;
    d.set("name", "Pride");
    d.set("number", 3);
    EXPECT_TRUE(prefs::boolForKey(d, "missing", true));
    EXPECT_FALSE(prefs::boolForKey(d, "missing", false));
    EXPECT_EQ(prefs::floatForKey(d, "missing", 0.4f), 0.4f);
    EXPECT_EQ(prefs::stringForKey(d, "name", "Original"), "Pride");
    // An integer is not converted to a string, so the fallback is returned.
    EXPECT_EQ(prefs::stringForKey(d, "number", "Original"), "Original");
    EXPECT_EQ(prefs::stringForKey(d, "missing", "True Dark"), "True Dark");
}

class SettingsFileTest : public SettingsFixture {};

TEST_F(SettingsFileTest, MissingOrMalformedFilesReadAsEmpty) {
    // A file that does not exist reads as an empty dictionary.
    EXPECT_TRUE(prefs::settingsDictionary(prefs::kSettingsFile).empty());
    // Truncated XML reads as empty.
    writeRaw(prefs::kSettingsFile, "<?xml version=\"1.0\"?><plist><dict><key>enabled</key>");
    EXPECT_TRUE(prefs::settingsDictionary(prefs::kSettingsFile).empty());
    // A top-level array reads as empty, since only a dictionary is accepted.
    writeRaw(prefs::kSettingsFile, "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>");
    EXPECT_TRUE(prefs::settingsDictionary(prefs::kSettingsFile).empty());
}

TEST_F(SettingsFileTest, SetValueCreatesTheFileAndKeepsOtherKeys) {
    ASSERT_FALSE(exists(prefs::kSystemSettingsFile));
    ASSERT_TRUE(prefs::setValueInFile(prefs::kSystemSettingsFile, prefs::key::kEnabled, false));
    ASSERT_TRUE(prefs::setValueInFile(prefs::kSystemSettingsFile, prefs::key::kBlurRadius, 12.5));
    // Rewriting a key replaces its value and adds no second entry, so the file holds two keys.
    ASSERT_TRUE(prefs::setValueInFile(prefs::kSystemSettingsFile, prefs::key::kEnabled, true));

    plist::Dict d = prefs::settingsDictionary(prefs::kSystemSettingsFile);
    EXPECT_EQ(d.size(), 2u);
    EXPECT_TRUE(prefs::boolForKey(d, prefs::key::kEnabled, false));
    EXPECT_EQ(prefs::floatForKey(d, prefs::key::kBlurRadius, 0), 12.5f);
}

TEST_F(SettingsFileTest, SetValueOverAMalformedFileStartsFromEmpty) {
    // A malformed file is treated as empty, so the write leaves exactly the one new key.
    writeRaw(prefs::kSettingsFile, "not a property list at all");
    ASSERT_TRUE(prefs::setValueInFile(prefs::kSettingsFile, prefs::key::kEnabled, false));
    plist::Dict d = prefs::settingsDictionary(prefs::kSettingsFile);
    EXPECT_EQ(d.size(), 1u);
    EXPECT_FALSE(prefs::boolForKey(d, prefs::key::kEnabled, true));
}

}  // namespace

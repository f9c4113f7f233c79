// A rewrite never changes what the command does not own: a file that reads
// but is not a dictionary, or holds a value the program cannot write back as
// it was, is left byte for byte and the command fails in one line. The files
// are made by another writer (Python's plistlib; see fixtures/make_fixtures.py).
#include "common/SettingsPaths.h"
#include "sim/foundation/PropertyListFile.h"
#include "tests/jail/JailFixture.h"

namespace jail_test {
namespace {

const fs::path kFixtures = UMBRANE_FIXTURES;

// Every command that rewrites one of the device's settings files, with the
// file it rewrites.
struct Writer {
    const char* file;
    std::vector<std::string> command;
    bool saysWhy = true;  // false: the page's own alert says it failed
};

const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = {
        {prefs::kSettingsFile, {"settings", "--toggle", "Dark Dock"}},
        {prefs::kSettingsFile, {"settings", "--page", "blur", "--slide", "Blur Radius.=12.5"}},
        {prefs::kSettingsFile, {"settings", "--page", "apps", "--color", "Text Color=#1C1C1E"}},
        {prefs::kSettingsFile, {"toggle", "--via", "switch"}},
        {prefs::kSystemSettingsFile, {"toggle", "--via", "module"}},
        {prefs::kSystemSettingsFile, {"render", "--scene", "alert", "--mode", "dark"}},
        {prefs::kProfileSelectionFile, {"settings", "--page", "blur-profiles", "--tap", "Noir"}},
        {prefs::kProfileSelectionFile,
         {"settings", "--page", "blur", "--tap", "Copy Profile", "--type", "Night", "--press", "Copy"},
         false},
        {prefs::kProfileSelectionFile, {"render", "--scene", "alert", "--blur-profile", "Noir"}},
    };
    return all;
}

class RewriteTest : public JailFixture {
protected:
    // Plants the fixture at the writer's file, runs it, and expects a refusal
    // naming the file that left it as it was.
    void expectRefused(const std::string& fixture, const Writer& w, const std::string& reason) {
        SCOPED_TRACE(fixture + " under " + w.command[0] + " " + w.command.back());
        std::error_code ec;
        fs::remove_all(root(), ec);
        prepare();
        const std::string bytes = fileText(kFixtures / fixture);
        ASSERT_FALSE(bytes.empty());
        put(at(w.file), bytes);
        std::vector<std::string> command = w.command;
        if (command[0] == "render") command.insert(command.end(), {"--out", (dir_ / "alert.png").string()});
        Result r = run(command);
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        if (w.saysWhy) {
            EXPECT_NE(r.err.find(w.file), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
        }
        EXPECT_EQ(fileText(at(w.file)), bytes);
    }
};

TEST_F(RewriteTest, AFileThatIsNotADictionaryIsLeftAsItIs) {
    for (const Writer& w : writers()) {
        expectRefused("array.plist", w, "it holds an array, not a dictionary");
        expectRefused("array.bplist", w, "it holds an array, not a dictionary");
    }
    expectRefused("string.plist", writers().front(), "it holds a single value, not a dictionary");
}

TEST_F(RewriteTest, ValuesARewriteWouldChangeAreNeverChanged) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"date-1900.plist", "a date before 1932-12-13 or after 2069-01-19"},
        {"date-1900.bplist", "a date before 1932-12-13 or after 2069-01-19"},
        {"date-2100.plist", "a date before 1932-12-13 or after 2069-01-19"},
        {"date-2100.bplist", "a date before 1932-12-13 or after 2069-01-19"},
        {"date-fraction.bplist", "a date with a fraction of a second"},
        {"uid.bplist", "a UID value"},
    };
    for (const auto& [fixture, reason] : cases) {
        expectRefused(fixture, writers().front(), reason);
        expectRefused(fixture, writers()[4], reason);
    }
}

// What the program can hold comes back as it was, whichever form it came in.
TEST_F(RewriteTest, DatesWithinRangeSurviveARewrite) {
    for (const char* fixture : {"date-2020.plist", "date-2020.bplist"}) {
        SCOPED_TRACE(fixture);
        std::error_code ec;
        fs::remove_all(root(), ec);
        prepare();
        fs::copy_file(kFixtures / fixture, at(prefs::kSettingsFile), fs::copy_options::overwrite_existing);
        Result r = run({"settings", "--toggle", "Dark Dock"});
        ASSERT_EQ(r.code, 0) << r.err;
        plist::Dict written = sim::readPropertyListFile(at(prefs::kSettingsFile)).value_or(plist::Dict{});
        ASSERT_TRUE(written.get("installed"));
        // 2020-02-29T23:59:59Z, in seconds from 2001.
        EXPECT_EQ(*written.get("installed"), plist::Value(plist::Date{604713599}));
        EXPECT_EQ(*written.get("enableDock"), plist::Value(false));
    }
}

// A file with a UID reads (without it): the keys beside it still count.
TEST_F(RewriteTest, AUidDoesNotMakeAFileUnreadable) {
    prepare();
    fs::copy_file(kFixtures / "uid.bplist", at(prefs::kProfileSelectionFile), fs::copy_options::overwrite_existing);
    auto read = sim::readPropertyList(sim::DeviceFiles(root()), prefs::kProfileSelectionFile);
    ASSERT_EQ(read.status, sim::PropertyListRead::Ok);
    EXPECT_EQ(read.inexact, "a UID value");
    EXPECT_TRUE(read.value->as<plist::Dict>()->get("enabled"));
}

}  // namespace
}  // namespace jail_test

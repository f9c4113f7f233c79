// Property-list files at their limits: nesting and expansion bounded before
// parsing, values that come back as written, output every reader takes, and
// temporary files of dead writers cleared.
#include "sim/device/DeviceFiles.h"
#include "sim/foundation/PropertyListFile.h"
#include "tests/jail/JailFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace jail_test {
namespace {

std::string xmlArrays(int depth) {
    std::string body;
    for (int i = 0; i < depth; ++i) body += "<array><!-- <dict> --><array/>";
    for (int i = 0; i < depth; ++i) body += "</array>";
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
}

TEST(PropertyListBounds, NestingAndExpansionAreBoundedBeforeParsing) {
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"binary, 200 deep", chain(200, 1), true},
        {"binary, 100,000 deep", chain(100'000, 1), false},
        {"binary, 2^60 values by shared references", chain(60, 2), false},
        {"binary, 16 levels of two shared references", chain(16, 2), true},
        {"XML, 200 deep", xmlArrays(200), true},
        {"XML, 100,000 deep", xmlArrays(100'000), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim::parsePropertyList(c.bytes.data(), c.bytes.size()).has_value(), c.accepted) << c.name;
}

plist::Value unsignedValue(std::uint64_t u) {
    plist::Value v;
    v.v = u;
    return v;
}

// What is written reads back equal, in a form other readers accept.
TEST_F(JailFixture, WrittenValuesReadBackEqual) {
    const std::vector<std::pair<const char*, plist::Value>> cases = {
        {"2^63", unsignedValue(std::uint64_t{1} << 63)},
        {"2^64 - 1", unsignedValue(UINT64_MAX)},
        {"-1", plist::Value(-1)},
        {"INT64_MIN", plist::Value(static_cast<long long>(INT64_MIN))},
        {"control characters", plist::Value("tab\tbell\x07 escape\x1b")},
        {"a key with a control character", [] {
             plist::Dict d;
             d.set("key\x01", 1);
             return plist::Value(d);
         }()},
    };
    // Another reader takes the files too, where one is installed.
    const bool pythonReads = std::system("python3 -c 'import plistlib' 2>/dev/null") == 0;
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        plist::Dict d;
        d.set("value", value);
        fs::path file = dir_ / "values.plist";
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(d), file));
        EXPECT_EQ(sim::readPropertyListFile(file), d);
        // XML 1.0 carries no control character but tab and line ends.
        std::string bytes = fileText(file);
        if (pythonReads) {
            EXPECT_EQ(std::system(("python3 -c 'import plistlib,sys; plistlib.load(open(sys.argv[1],\"rb\"))' '" +
                                   file.string() + "'")
                                      .c_str()),
                      0);
        }
        if (!bytes.starts_with("bplist")) {
            for (char c : bytes) {
                EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r');
            }
        }
    }
    plist::Dict bad;
    bad.set("name", "Night\xff");
    EXPECT_FALSE(sim::writePropertyListFile(plist::Value(bad), dir_ / "bad.plist"));
    EXPECT_FALSE(fs::exists(dir_ / "bad.plist"));
}

// Temporary files of writers that no longer run go on the next write; a
// running writer's stay.
TEST_F(JailFixture, StaleTemporaryFilesOfDeadWritersAreRemoved) {
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    fs::create_directories(root());
    sim::DeviceFiles files(root());
    const std::string dying = "settings.plist.tmp." + std::to_string(dead) + ".7";
    const std::string running = "settings.plist.tmp." + std::to_string(::getppid()) + ".7";
    const std::string other = "other.plist.tmp." + std::to_string(dead) + ".7";
    for (const auto& name : {dying, running, other}) put(root() / "var" / name, "partial");
    ASSERT_EQ(files.write("/var/settings.plist", "whole"), 0);
    EXPECT_FALSE(fs::exists(root() / "var" / dying));
    EXPECT_TRUE(fs::exists(root() / "var" / running));
    EXPECT_TRUE(fs::exists(root() / "var" / other));
    EXPECT_EQ(fileText(root() / "var/settings.plist"), "whole");
}

}  // namespace
}  // namespace jail_test

/*
 * Tests the property-list layer: encoding to XML and binary, parsing bytes, reading and writing
 * files, and the host preference calls built on it. Each test works in a fresh temporary folder
 * that teardown removes. The everyType dictionary is the shared fixture: it is round-tripped in
 * both forms, cut at every length, and used as the good content from which damaged files are made.
 * Reads give std::nullopt for anything but a whole top-level dictionary, and forked processes
 * check that a write replaces a file whole even under contention.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <random>

#include "common/Host.h"
#include "sim/foundation/PropertyListFile.h"
#include "tests/support/DeviceFixture.h"

namespace {

namespace fs = std::filesystem;
using plist::Array;
using plist::Data;
using plist::Date;
using plist::Dict;
using plist::Value;

// Writes the string byte for byte, NULs included, replacing any existing file.
void writeBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// One value of every type, nested, with the awkward corners of each.
Dict everyType() {
    Dict inner;
    inner.set("empty array", Array{});
    inner.set("empty dict", Dict{});
    Dict d;
    d.set("yes", true);
    d.set("no", false);
    d.set("zero", 0);
    d.set("negative", -42);
    // This is 2^53 + 1, which a double cannot hold exactly, so the round trip shows integers are
    // kept exact.
    d.set("large", 9007199254740993LL);
    d.set("real", 0.1);
    d.set("negative real", -2.5e-7);
    d.set("string", "dark <mode> & \"quotes\" 'ok'");
    d.set("unicode", "Ünïcødé ☾");
    d.set("empty string", "");
    d.set("data", Data{{0x00, 0xff, 0x10, 0x80, 0x7f}});
    d.set("empty data", Data{});
    d.set("date", Date{536457600});
    d.set("array", Array{1, "two", 3.5, Array{false}});
    d.set("dict", inner);
    return d;
}

Dict named(const char* text) {
    Dict d;
    d.set("name", text);
    return d;
}

// `bytes` with the second character of `word` replaced by `c`.
std::string patched(std::string bytes, const std::string& word, char c) {
    // The word must occur in bytes, and only its first occurrence is changed.
    bytes[bytes.find(word) + 1] = c;
    return bytes;
}

class PropertyListFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ec;
        // Owner access is restored first, so a file left with no permissions can still be removed.
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path dir_ = testing_support::makeTempDir("umbrane-plist");
};

TEST_F(PropertyListFileTest, RoundTripsEveryValueTypeInBothForms) {
    const Value value(everyType());
    struct Form {
        const char* name;
        std::function<std::string(const Value&)> encode;
    };
    // Both encoders are wrapped in std::function so one loop checks each form.
    for (const Form& form : {Form{"xml", sim::toXml}, Form{"binary", sim::toBinary}}) {
        SCOPED_TRACE(form.name);
        fs::path path = dir_ / (std::string(form.name) + ".plist");
        writeBytes(path, form.encode(value));
        auto read = sim::readPropertyListFile(path);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(Value(*read), value);
        // Key order survives, so a rewritten file keeps its shape.
        EXPECT_EQ(read->begin()->first, "yes");
    }
}

// Dates come back as whole seconds: rounded to nearest (0.4 to 0, 536457600.6 up to 536457601,
// -86400.5 down to -86401), clamped to the 32-bit integer range, and NaN read as 0.
TEST_F(PropertyListFileTest, DatesKeepWholeSeconds) {
    const struct {
        double written, read;
    } cases[] = {
        {536457600, 536457600}, {0.4, 0},           {536457600.6, 536457601}, {-86400.5, -86401},
        {1e12, INT32_MAX},      {-1e12, INT32_MIN}, {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        std::string binary = sim::toBinary(Value(Array{Date{c.written}}));
        auto read = sim::parsePropertyList(binary.data(), binary.size());
        ASSERT_TRUE(read.has_value()) << c.written;
        EXPECT_EQ(read->as<Array>()->front(), Value(Date{c.read})) << c.written;
    }
}

TEST_F(PropertyListFileTest, WritesReplaceTheFileAndLeaveNoTemporaries) {
    fs::path path = dir_ / "deep/folder/settings.plist";
    Dict first;
    first.set("enabled", true);
    ASSERT_TRUE(sim::writePropertyListFile(Value(first), path));  // creates the folders
    ASSERT_TRUE(sim::writePropertyListFile(Value(everyType()), path));
    EXPECT_EQ(sim::readPropertyListFile(path), everyType());
    // Only settings.plist is left in its folder, so no temporary file survives the rewrite.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);

    // A write that cannot happen fails and leaves the old file alone.
    fs::path blocked = dir_ / "file-not-folder";
    writeBytes(blocked, "x");
    // A regular file stands where a folder is needed, so the write fails.
    EXPECT_FALSE(sim::writePropertyListFile(Value(first), blocked / "settings.plist"));
    fs::create_directories(dir_ / "folder-not-file");
    // The target path is a folder. The write fails and the folder is left in place.
    EXPECT_FALSE(sim::writePropertyListFile(Value(first), dir_ / "folder-not-file"));
    EXPECT_TRUE(fs::is_directory(dir_ / "folder-not-file"));
}

TEST_F(PropertyListFileTest, BadFilesReadAsNone) {
    std::string xml = sim::toXml(Value(everyType()));
    std::string randomBytes(4096, '\0');
    // The fixed seed gives every run the same random bytes.
    std::mt19937 rng(7);
    for (char& c : randomBytes) c = static_cast<char>(rng());
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool blockedByPermissions = false;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}},
        {"empty", [](const fs::path& p) { writeBytes(p, ""); }},
        {"whitespace", [](const fs::path& p) { writeBytes(p, "   \n\t  \n"); }},
        {"truncated xml", [&](const fs::path& p) { writeBytes(p, xml.substr(0, xml.size() / 2)); }},
        {"random bytes", [&](const fs::path& p) { writeBytes(p, randomBytes); }},
        {"binary magic then garbage",
         [&](const fs::path& p) { writeBytes(p, "bplist00" + randomBytes.substr(0, 64)); }},
        {"truncated binary",
         [](const fs::path& p) {
             std::string bin = sim::toBinary(Value(everyType()));
             writeBytes(p, bin.substr(0, bin.size() - 10));
         }},
        {"binary array at the top",
         [](const fs::path& p) {
             writeBytes(p, sim::toBinary(Value(Array{1, 2})));
         }},
        {"xml string at the top", [](const fs::path& p) { writeBytes(p, sim::toXml(Value("dark"))); }},
        // Text the host cannot hold (libplist itself would stop the process on a NUL).
        {"binary string holding a NUL",
         [](const fs::path& p) { writeBytes(p, patched(sim::toBinary(Value(named("dark"))), "dark", '\0')); }},
        {"binary key holding a NUL",
         [](const fs::path& p) { writeBytes(p, patched(sim::toBinary(Value(named("x"))), "name", '\0')); }},
        {"binary string of raw bytes",
         [](const fs::path& p) { writeBytes(p, patched(sim::toBinary(Value(named("dark"))), "dark", '\xa0')); }},
        {"xml string holding a NUL",
         [](const fs::path& p) { writeBytes(p, patched(sim::toXml(Value(named("dark"))), "dark", '\0')); }},
        {"xml string of raw bytes",
         [](const fs::path& p) { writeBytes(p, patched(sim::toXml(Value(named("dark"))), "dark", '\xff')); }},
        {"folder in place of the file", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"unreadable",
         [&](const fs::path& p) {
             writeBytes(p, xml);
             fs::permissions(p, fs::perms::none);
         },
         true},
    };
    for (const Case& c : cases) {
        // The super-user can read a file with no permission bits, so that case is skipped when
        // running as root.
        if (c.blockedByPermissions && ::geteuid() == 0) {
            std::printf("[  SKIP    ] '%s': permissions do not stop the super-user from reading\n", c.name);
            continue;
        }
        SCOPED_TRACE(c.name);
        fs::path path = dir_ / (std::string(c.name) + ".plist");
        c.make(path);
        EXPECT_EQ(sim::readPropertyListFile(path), std::nullopt);
    }
}

// A file cut anywhere before its top-level dictionary closes never yields a
// partial dictionary.
TEST_F(PropertyListFileTest, EveryTruncationReadsAsNone) {
    const Value value(everyType());
    const std::string xml = sim::toXml(value), binary = sim::toBinary(value);
    struct Form {
        const char* name;
        const std::string& bytes;
        std::size_t complete;  // shortest prefix that still holds the whole dictionary
    };
    // For XML the dictionary is whole once the last "</dict>" is read, its 7 characters included,
    // while the binary form needs every byte. Every shorter prefix, down to zero, must parse to
    // none, and the complete length must give the original value.
    for (const Form& form : {Form{"xml", xml, xml.rfind("</dict>") + 7}, Form{"binary", binary, binary.size()}}) {
        for (std::size_t length = 0; length < form.complete; ++length)
            ASSERT_EQ(sim::parsePropertyList(form.bytes.data(), length), std::nullopt)
                << form.name << " cut at " << length;
        EXPECT_EQ(sim::parsePropertyList(form.bytes.data(), form.complete), value) << form.name;
    }
}

// Several real processes replace one file over and over while another reads
// it: every read must find a whole, consistent file.
TEST_F(PropertyListFileTest, ConcurrentWritersNeverExposeATornFile) {
    // Three writers each write 150 rounds, and the reader keeps reading until the sentinel file is
    // removed.
    constexpr int kWriters = 3, kWrites = 150;
    const fs::path path = dir_ / "shared.plist";
    // Writer 1, round 1, gets 100 + (977 + 131) % 4000 = 1208 'b' characters. consistent
    // recomputes that length from the writer and round it reads back.
    auto contents = [](long writer, long round) {
        Dict d;
        d.set("writer", writer);
        d.set("round", round);
        // Sizes vary so that a torn file would show as a wrong length.
        d.set("payload",
              std::string(static_cast<std::size_t>(100 + (writer * 977 + round * 131) % 4000), 'a' + writer));
        return d;
    };
    auto consistent = [](const Dict& d) {
        // A missing key or a wrong type counts as torn, just like a wrong payload length.
        auto* writer = d.get("writer") ? d.get("writer")->as<std::int64_t>() : nullptr;
        auto* round = d.get("round") ? d.get("round")->as<std::int64_t>() : nullptr;
        auto* payload = d.get("payload") ? d.get("payload")->as<std::string>() : nullptr;
        return writer && round && payload &&
               payload->size() == static_cast<std::size_t>(100 + (*writer * 977 + *round * 131) % 4000);
    };
    // The file exists before any reader starts, so an early read is not mistaken for a torn file.
    ASSERT_TRUE(sim::writePropertyListFile(Value(contents(0, 0)), path));
    const std::string running = path.string() + ".running";  // removed when the writers are done
    writeBytes(running, "");

    std::vector<pid_t> writers;
    for (long w = 1; w <= kWriters; ++w) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            // Every round runs even after a failure, and the exit code reports whether all of them
            // succeeded.
            for (long r = 1; r <= kWrites; ++r) ok = sim::writePropertyListFile(Value(contents(w, r)), path) && ok;
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(pid);
    }
    pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        int torn = 0;
        while (fs::exists(running)) {
            auto d = sim::readPropertyListFile(path);
            // A read that fails outright counts as torn too.
            if (!d || !consistent(*d)) ++torn;
        }
        ::_exit(torn == 0 ? 0 : 2);
    }

    for (pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    // The sentinel goes only after every writer has been waited for, so the reader's last reads
    // see the final file.
    fs::remove(running);
    int status = 0;
    ::waitpid(reader, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader saw a torn or unreadable file";
    auto last = sim::readPropertyListFile(path);
    ASSERT_TRUE(last.has_value());
    // Every writer ends on round 150, so whichever wrote last, the round is kWrites. A missing
    // round reads as 0 and fails.
    EXPECT_EQ(last->get("round")->as<std::int64_t>() ? *last->get("round")->as<std::int64_t>() : 0, kWrites);
}

using HostFilesTest = testing_support::DeviceFixture;

TEST_F(HostFilesTest, PreferenceValuesLandInTheDomainFile) {
    Process& app = launch(sim::identities::application("com.example.prefs", "Prefs"));
    // The scope makes the app current for the host calls. The device path is then found under
    // root_ on disk.
    Process::Scope in(app);
    const std::string path = "/var/mobile/Library/Preferences/com.harrowdel.umbrane.plist";
    Dict existing;
    existing.set("other", "kept");
    ASSERT_TRUE(host::writePropertyList(existing, path));
    EXPECT_TRUE(fs::exists(root_ / "var/mobile/Library/Preferences/com.harrowdel.umbrane.plist"));

    // Of two writes to one key, only the later value stays. A domain with no file gets its own.
    host::setPreferenceValue("HRDDarkModeEnabled", true, "com.harrowdel.umbrane");
    host::setPreferenceValue("HRDDarkModeEnabled", false, "com.harrowdel.umbrane");
    host::setPreferenceValue("fresh", 3, "com.example.new");

    auto read = host::readPropertyList(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read->get("other"), Value("kept"));
    EXPECT_EQ(*read->get("HRDDarkModeEnabled"), Value(false));
    // Size 2 is "other" plus HRDDarkModeEnabled: the existing key survives and the rewritten key
    // is not duplicated.
    EXPECT_EQ(read->size(), 2u);
    EXPECT_EQ(*host::readPropertyList("/var/mobile/Library/Preferences/com.example.new.plist")->get("fresh"), Value(3));
}

}  // namespace

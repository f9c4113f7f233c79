// `umbrane settings` on a device folder: pages as text, gestures that write
// what the rows write, and bad input refused in one line with nothing changed.
#include "cli/Failure.h"
#include "cli/SettingsCommand.h"
#include "common/SettingsPaths.h"
#include "settings/Pages.h"
#include "sim/foundation/PropertyListFile.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Runs runSettings in the test's own process on a temporary root that the destructor deletes, so a
// refusal surfaces as a thrown cli::Failure rather than an exit code.
class SettingsCommandTest : public ::testing::Test {
protected:
    SettingsCommandTest() : root_(testing_support::makeTempDir("umbrane-settings")) {}
    ~SettingsCommandTest() override { std::filesystem::remove_all(root_); }

    // Sets only the device root; each test fills in the page and the gestures it needs.
    cli::SettingsOptions options() {
        cli::SettingsOptions o;
        o.device.root = root_.string();
        return o;
    }
    // Output goes into a string; a cli::Failure passes straight through to the caller.
    std::string run(const cli::SettingsOptions& o) {
        std::ostringstream out;
        cli::runSettings(o, out);
        return out.str();
    }
    // Prefixing "." keeps a device path that starts with '/' under root_, because joining an
    // absolute path would replace root_. A missing file reads as an empty dictionary, which the
    // bad-input test relies on.
    plist::Dict settingsFile() {
        return sim::readPropertyListFile(root_ / ("." + std::string(prefs::kSettingsFile))).value_or(plist::Dict{});
    }

    std::filesystem::path root_;
};

// Before anything is written the row shows its default; the toggle flips it from on to off, and
// that is stored as enableDock false.
TEST_F(SettingsCommandTest, ShowsDefaultsThenWhatAToggleWrote) {
    std::string before = run(options());
    EXPECT_NE(before.find("UMBRootListController"), std::string::npos);
    EXPECT_NE(before.find("Dark Dock"), std::string::npos);
    EXPECT_NE(before.find("on [default]"), std::string::npos);

    cli::SettingsOptions o = options();
    o.toggle = "Dark Dock";
    std::string after = run(o);
    EXPECT_NE(after.find("off"), std::string::npos);
    EXPECT_EQ(*settingsFile().get("enableDock"), plist::Value(false));
}

// The typed name arrives padded with spaces and a tab, and it is listed as "Night", so the name is
// trimmed before the copy is made.
TEST_F(SettingsCommandTest, CopyDialogTakesTypedName) {
    cli::SettingsOptions o = options();
    o.page = "blur";
    o.tap = "Copy Profile";
    o.type = {"  Night\t"};
    o.press = "Copy";
    std::string out = run(o);
    EXPECT_NE(out.find("Select Profile"), std::string::npos);
    EXPECT_NE(out.find("-- Night"), std::string::npos);
}

// One refused invocation. Each field is copied into the options as given, empty strings included,
// and message is the text the failure must contain.
struct BadInput {
    const char* page;
    const char* toggle;
    const char* tap;
    const char* slide;
    const char* color;
    const char* press;
    const char* eventService;
    const char* message;
};

// Each case must throw a cli::Failure whose message contains the expected text and holds no
// newline. The settings file is checked after every case, so a write from any earlier case would
// also show up. An exception of any other type is not caught and ends the test.
TEST_F(SettingsCommandTest, BadInputFailsInOneLineAndChangesNothing) {
    const BadInput cases[] = {
        {"root", "Dark Dok", "", "", "", "", "", "no row labelled \"Dark Dok\" on UMBRootListController"},
        {"nowhere", "", "", "", "", "", "", "no page named \"nowhere\""},
        {"root", "Blur Settings", "", "", "", "", "", "cannot toggle \"Blur Settings\": it is a link row"},
        {"blur", "", "", "Blur Radius.=51", "", "", "", "\"Blur Radius.\" takes a value from 0 to 50, not 51"},
        {"blur", "", "", "Blur Radius.=-1", "", "", "", "takes a value from 0 to 50"},
        {"blur", "", "", "Blur Radius.=lots", "", "", "", "is not a number"},
        {"blur", "", "", "Blur Radius.=nan", "", "", "", "is not a number"},
        {"blur", "", "", "Blur Radius.", "", "", "", "--slide takes LABEL=VALUE"},
        {"apps", "", "", "", "Text Color=#12345", "", "", "\"#12345\" is not a colour"},
        {"apps", "", "", "", "Text Color=zz1c1e", "", "", "is not a colour"},
        {"apps", "", "", "", "Nothing=#1C1C1E", "", "", "no row labelled \"Nothing\""},
        // A switch tapped for a dialog would have been flipped before the dialog failed.
        {"root", "", "Dark Dock", "", "", "OK", "", "\"Dark Dock\" on UMBRootListController opens no dialog"},
        {"blur", "", "", "", "", "Copy", "", "--type and --press act on the dialog a --tap opens"},
        {"blur", "", "Copy Profile", "", "", "Paste", "", "has no button \"Paste\""},
        {"events", "", "", "", "", "", "", "the event-assignment service is not on this device"},
        {"root", "Nope", "", "", "", "", "install", "no row labelled \"Nope\""},
        {"root", "", "", "", "", "", "maybe", "--event-service takes install or remove"},
    };
    for (const BadInput& c : cases) {
        cli::SettingsOptions o = options();
        o.page = c.page;
        o.toggle = c.toggle;
        o.tap = c.tap;
        o.slide = c.slide;
        o.color = c.color;
        o.press = c.press;
        o.eventService = c.eventService;
        try {
            run(o);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const cli::Failure& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
        EXPECT_TRUE(settingsFile().empty()) << c.message;
        EXPECT_FALSE(std::filesystem::exists(root_ / ("." + std::string(pages::kEventServiceLibrary)))) << c.message;
    }
}

// The event service is installed and a trigger row toggled in one run; a later run with only the
// root set still shows the triggers page title, so the installed service persists in the folder.
TEST_F(SettingsCommandTest, EventServiceOpensTheTriggersPageAndStaysInstalled) {
    cli::SettingsOptions o = options();
    o.page = "events";
    o.eventService = "install";
    o.toggle = "Shake Device";
    std::string out = run(o);
    EXPECT_NE(out.find("switch-flip.com.harrowdel.umbraneswitch"), std::string::npos) << out;
    EXPECT_NE(run(options()).find("Toggle Umbrane when..."), std::string::npos);
}

}  // namespace

// The root, patches and triggers pages: their rows, defaults, what a toggle
// writes (and repeats into the system settings file), the respring request,
// the application list and the event-assignment link.
#include <gtest/gtest.h>

#include "common/ApplicationList.h"
#include "common/NotificationNames.h"
#include "settings/Pages.h"
#include "sim/events/EventService.h"
#include "system/Settings.h"
#include "tests/settings_pages/PagesFixture.h"

namespace pages_test {
namespace {

using prefs::kSettingsFile;
using prefs::kSystemSettingsFile;

class RootPagesTest : public PagesFixture {
protected:
    void SetUp() override { openRoot(); }
};

// Describes one switch and where it lives. The switches on the root page come first, so the single
// tap on Patches happens only once the root page cases are done.
struct Shown {
    const char* page;  // the link followed from the root page, or "" for the root page
    const char* label;
    bool on;
};

TEST_F(RootPagesTest, WithoutSettingsFileEverySwitchShowsItsDefault) {
    const Shown cases[] = {
        {"", "Enable", true},
        {"", "Dark Folders", true},
        {"", "Dark Dock", true},
        {"", "Dark Widgets", true},
        {"", "Dark Notifications", true},
        {"", "Dark Media", true},
        {"", "Dark Alerts", true},
        {"Patches", "Invert Page Dots", false},
        {"Patches", "Messages Reply Notification", false},
        {"Patches", "Dark Reply Headers", false},
        {"Patches", "White Header Text", false},
        {"Patches", "Launch Screens", false},
        {"Patches", "Dark Keyboard", true},
        {"Patches", "Ignore Device Alerts", false},
        {"Patches", "Enable Dark CSS", true},
    };
    for (const Shown& c : cases) {
        // Patches is tapped only while the root page is on top. Once the Patches page is open, the
        // later cases stay on it.
        if (*c.page && topClass() == pages::kRootListController) tap(c.page);
        kit::RowInfo r = row(c.label);
        EXPECT_EQ(r.kind, kit::RowKind::Switch) << c.label;
        EXPECT_EQ(r.value, c.on ? "on" : "off") << c.label;
        EXPECT_TRUE(r.isDefault) << c.label;
    }
}

TEST_F(RootPagesTest, RootPageBlocksInOrder) {
    std::vector<kit::BlockInfo> b = blocks();
    // Nine blocks: headers at 0 and 6 and seven row containers, as rowLabels lists them.
    ASSERT_EQ(b.size(), 9u);
    EXPECT_TRUE(b[0].header);
    EXPECT_EQ(b[0].title, "UmbraneXI");
    EXPECT_EQ(b[0].subtitle, "System wide dark mode for iOS 11.");
    EXPECT_TRUE(b[6].header);
    EXPECT_EQ(b[6].title, "Segments");
    EXPECT_EQ(rowLabels(),
              (std::vector<std::vector<std::string>>{
                  {"Enable"},
                  {"Blur Settings"},
                  {"Application Settings"},
                  {"Enabled Applications"},
                  {"Patches"},
                  {"Dark Folders", "Dark Dock", "Dark Widgets", "Dark Notifications", "Dark Media", "Dark Alerts"},
                  {"Respring"},
              }));
    EXPECT_EQ(row("Respring").subtitle, "Respring to enact changes.");
}

struct Toggle {
    const char* page;
    const char* label;
    const char* key;
    bool written;        // the value the toggle stores
    bool systemLibrary;  // repeated into the system settings file
};

// The cases cover switches that default to on, which store false, and the Patches switches that
// default to off, which store true. Each must write the settings file, be repeated into the system
// file only if it is a system key, and post no notification.
TEST_F(RootPagesTest, ToggleWritesItsKeyRepeatsSystemKeysAndPostsNothing) {
    // A key of the system settings file that no page writes must survive.
    plist::Dict system;
    system.set("toggleEclipse", true);
    writeFile(kSystemSettingsFile, system);
    // The post log is cleared after the setup write, so only what the toggles post is counted.
    device().clearPostLog();

    const Toggle cases[] = {
        {"", "Dark Dock", "enableDock", false, true},
        {"", "Enable", "enabled", false, true},
        {"", "Dark Alerts", "enableAlerts", false, true},
        {"Patches", "Invert Page Dots", "pageDots", true, true},
        {"Patches", "Dark Keyboard", "darkKeyboard", false, true},
        {"Patches", "Messages Reply Notification", "replyNotification", true, false},
        {"Patches", "Enable Dark CSS", "enableCSS", false, false},
    };
    for (const Toggle& c : cases) {
        if (*c.page && topClass() == pages::kRootListController) tap(c.page);
        toggle(c.label);
        const plist::Value* stored = value(kSettingsFile, c.key);
        ASSERT_NE(stored, nullptr) << c.key;
        EXPECT_EQ(*stored, plist::Value(c.written)) << c.key;
        const plist::Value* repeated = value(kSystemSettingsFile, c.key);
        if (c.systemLibrary) {
            ASSERT_NE(repeated, nullptr) << c.key;
            EXPECT_EQ(*repeated, plist::Value(c.written)) << c.key;
        } else {
            EXPECT_EQ(repeated, nullptr) << c.key;
        }
        // Once toggled, the row reports a stored value instead of its default.
        EXPECT_FALSE(row(c.label).isDefault) << c.label;
    }
    // A system-file key that no page writes survives every repeated write.
    EXPECT_EQ(*value(kSystemSettingsFile, "toggleEclipse"), plist::Value(true));
    EXPECT_TRUE(device().postLog().empty());
}

TEST_F(RootPagesTest, StoredValueShowsAndToggleFlipsIt) {
    plist::Dict stored;
    stored.set("enableDock", false);
    writeFile(kSettingsFile, stored);
    // The file is written after SetUp already built the root page, so the page is opened again to
    // pick up the value.
    openRoot();  // rows load their values when a root page is built
    EXPECT_EQ(row("Dark Dock").value, "off");
    EXPECT_FALSE(row("Dark Dock").isDefault);
    toggle("Dark Dock");
    EXPECT_EQ(*value(kSettingsFile, "enableDock"), plist::Value(true));
}

TEST_F(RootPagesTest, EachRespringTapPostsOneRequest) {
    device().clearPostLog();
    tap("Respring");
    // One tap posts exactly one Darwin notification, and a second tap posts another.
    EXPECT_EQ(device().postLog(), std::vector<std::string>{"darwin:com.harrowdel.umbranexi/respring"});
    tap("Respring");
    EXPECT_EQ(device().postLog().size(), 2u);
}

TEST_F(RootPagesTest, EnabledApplicationsPickerSavesTheUserList) {
    tap("Enabled Applications");
    ASSERT_EQ(topClass(), "APLApplicationPickerController");
    EXPECT_EQ(row("Safari").value, "off");
    // Notes is toggled twice and ends up off again, so only Safari remains in the saved list.
    toggle("Safari");
    toggle("Notes");
    toggle("Notes");
    const plist::Value* saved = value(prefs::kAppListFile, "Enabled Apps");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(*saved, plist::Value(plist::Array{plist::Value("com.apple.mobilesafari")}));
    // listContains is called inside the Settings process.
    Process::Scope in(*settings_);
    EXPECT_TRUE(applist::listContains(prefs::kAppListIdentifier, "Enabled Apps", "com.apple.mobilesafari"));
    EXPECT_FALSE(applist::listContains(prefs::kAppListIdentifier, "Enabled Apps", "com.apple.mobilenotes"));
    // The default list answers while its own file does not exist.
    EXPECT_TRUE(applist::listContains(prefs::kDefaultAppListIdentifier, "Enabled Apps", "com.apple.mobilenotes"));
    EXPECT_FALSE(applist::listContains(prefs::kDefaultAppListIdentifier, "Enabled Apps", "com.apple.mobilecal"));
}

TEST_F(RootPagesTest, PatchesAndTriggersPagesListTheirRows) {
    tap("Patches");
    // The Patches page has eight row containers.
    EXPECT_EQ(rowLabels().size(), 8u);
    Process::Scope in(*settings_);
    // The triggers page is built directly rather than reached by a tap, and its blocks are read
    // from that object.
    id triggers = host::make(pages::kTriggersListController);
    std::vector<kit::BlockInfo> b = kit::describePage(triggers);
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[0].title, "Patches");
    EXPECT_EQ(b[0].subtitle, "Optional patches.");
    EXPECT_EQ(b[5].rows.at(0).label, "Launch Screens");
}

class EventServiceTest : public PagesFixture {};

// Installing the service changes nothing for the Settings process already running. Only the
// relaunched process shows the tenth block and the Triggers row.
TEST_F(EventServiceTest, TriggersBlockOnlyWithTheServiceInstalled) {
    launchSettings();
    openRoot();
    EXPECT_EQ(blocks().size(), 9u);
    sim::events::installEventService(device());
    // A new Settings process: the service's page class exists only where its library does.
    device().terminate(*settings_);
    device().settle();
    launchSettings();
    openRoot();
    EXPECT_EQ(blocks().size(), 10u);
    EXPECT_EQ(row("Triggers").subtitle, "Toggle Umbrane when...");
    tap("Triggers");
    ASSERT_EQ(topClass(), pages::kListenerSettingsClass);
    Process::Scope in(*settings_);
    EXPECT_EQ(ns::utf8(send<id>(top(), sel("listenerName"))), "switch-flip.com.harrowdel.umbraneswitch");
}

// "Respring to enact changes." holds: SpringBoard, started again, loads what
// the root page set.
TEST_F(RootPagesTest, DarkDockOffReachesSpringBoardAfterRespring) {
    // SpringBoard is launched before the toggle, so its first settings read shows the default,
    // with Dark Dock on.
    Process& springBoard = launch(sim::identities::springBoard());
    {
        Process::Scope in(springBoard);
        EXPECT_TRUE(umbranexi::settings().enableDock);
    }
    toggle("Dark Dock");
    tap("Respring");
    device().settle();
    // The respring replaced SpringBoard, so the new process is looked up by its bundle identifier.
    Process* fresh = device().find("com.apple.springboard");
    ASSERT_NE(fresh, nullptr);
    Process::Scope in(*fresh);
    EXPECT_FALSE(umbranexi::settings().enableDock);
    // Only the toggled key changed, and Dark Folders still has its default.
    EXPECT_TRUE(umbranexi::settings().darkFolders);

    // The dock keeps the host's light style through a layout pass in dark mode.
    sim::Strong dock = sim::Strong::adopt(send<id>(send<id>(host::lookUpClass("SBDockView"), sel("alloc")),
                                                   sel("initWithFrame:"), CGRectMake(0, 571, 375, 96)));
    sim::Strong background =
        sim::Strong::adopt(send<id>(send<id>(host::lookUpClass("SBWallpaperEffectView"), sel("alloc")),
                                    sel("initWithFrame:"), CGRectMake(0, 0, 375, 96)));
    send<void>(dock.get(), sel("addSubview:"), background.get());
    // The ivar is set so that layoutSubviews finds this view as the dock's background.
    ASSERT_TRUE(host::setIvar(dock.get(), "_backgroundView", background.get()));
    send<void>(background.get(), sel("setStyle:"), 12L);
    // Dark mode is posted before the layout pass, so the pass runs in dark mode. The style must
    // still be the value set before.
    host::distributedPost(names::kDarkModeTurnedOn);
    send<void>(dock.get(), sel("layoutSubviews"));
    EXPECT_EQ(send<long>(background.get(), sel("style")), 12);
}

}  // namespace
}  // namespace pages_test

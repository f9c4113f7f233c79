// Which processes the application library themes, with which group, and what
// every process gets whatever the gates say.
#include "applications/MainGroup.h"
#include "tests/support/AppFixture.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using testing_support::AppFixture;
using umbraneapps::InstalledGroup;
using Ids = std::vector<std::string>;

// Adds one helper to the app fixture: an object that counts the local enable and disable
// notifications it receives, so a test can tell how often the listener posted after a system-wide
// switch.
class StartupTest : public AppFixture {
protected:
    // Counts the local switch notifications one object receives.
    struct Counter {
        int enables = 0;
        int disables = 0;
    };
    // The counter is a function-local static, so the plain C functions registered as method
    // implementations can reach it without any pointer to the fixture. It lives for the whole test
    // binary, which is why listeningObject zeroes it.
    static Counter& counts() {
        static Counter c;
        return c;
    }
    // These are installed as Objective-C method implementations, hence the (receiver, selector,
    // argument) shape that matches the "v@:@" encoding: void return, object receiver, selector,
    // one object argument.
    static void countEnable(id, SEL, id) { ++counts().enables; }
    static void countDisable(id, SEL, id) { ++counts().disables; }
    id listeningObject() {
        Class cls = host::lookUpClass("SwitchCounter");
        // The class is created and registered only when an earlier call in this process has not
        // already made it, so repeated calls reuse one class.
        if (!cls) {
            cls = host::createSubclass(host::lookUpClass("NSObject"), "SwitchCounter");
            host::addMethod(cls, sel("enableNotification:"), reinterpret_cast<IMP>(&countEnable), "v@:@");
            host::addMethod(cls, sel("disableNotification:"), reinterpret_cast<IMP>(&countDisable), "v@:@");
            host::registerClass(cls);
        }
        // Both observers are attached before the counts are zeroed, so every counted notification
        // comes from a post made after this call.
        id counter = object("SwitchCounter");
        host::localObserve(counter, sel("enableNotification:"), listener::kEnableNotification);
        host::localObserve(counter, sel("disableNotification:"), listener::kDisableNotification);
        counts() = {};
        return counter;
    }
};

// Shorthand for a stock-application identity, given its bundle identifier and executable name.
sim::Identity stock(const char* bundle, const char* executable) {
    return sim::identities::stockApplication(bundle, executable);
}

TEST_F(StartupTest, GatesChooseTheGroup) {
    sim::Identity noArguments = stock("com.apple.mobilenotes", "MobileNotes");
    // Clearing only the argument list leaves an identity that otherwise matches Notes, so the "no
    // argument list" case tests that one gate alone.
    noArguments.arguments.clear();
    // Same bundle identifier as Notes but a service executable, so only where the executable lives
    // differs.
    sim::Identity outsideApplications = sim::identities::service("com.apple.mobilenotes", "notesd");
    struct Case {
        const char* what;
        sim::Identity identity;
        std::optional<Ids> enabledApps;  // none: no enabled-applications file
        std::optional<Ids> selection;    // none: no selection file (the default list is asked)
        InstalledGroup expected;
    };
    const Ids notes{"com.apple.mobilenotes"};
    const std::vector<Case> cases{
        {"stock application on both lists", stock("com.apple.mobilenotes", "MobileNotes"), notes, notes,
         InstalledGroup::Main},
        {"installed application on both lists", sim::identities::application("com.example.diary", "Diary"),
         Ids{"com.example.diary"}, Ids{"com.example.diary"}, InstalledGroup::Main},
        {"on the enabled-applications file only", stock("com.apple.mobilenotes", "MobileNotes"), notes,
         Ids{"com.apple.Maps"}, InstalledGroup::None},
        {"on the user's list only", stock("com.apple.mobilenotes", "MobileNotes"), Ids{"com.apple.Maps"}, notes,
         InstalledGroup::None},
        {"no enabled-applications file", stock("com.apple.mobilenotes", "MobileNotes"), std::nullopt, notes,
         InstalledGroup::None},
        {"empty enabled-applications list", stock("com.apple.mobilenotes", "MobileNotes"), Ids{}, notes,
         InstalledGroup::None},
        {"no selection file: the default list admits Notes", stock("com.apple.mobilenotes", "MobileNotes"), notes,
         std::nullopt, InstalledGroup::Main},
        {"no selection file: the default list leaves Calendar out", stock("com.example.diary", "Diary"),
         Ids{"com.example.diary"}, std::nullopt, InstalledGroup::None},
        {"Calendar", stock("com.apple.mobilecal", "MobileCal"), Ids{"com.apple.mobilecal"},
         Ids{"com.apple.mobilecal"}, InstalledGroup::None},
        {"Messages", stock("com.apple.MobileSMS", "MobileSMS"), Ids{"com.apple.MobileSMS"},
         Ids{"com.apple.MobileSMS"}, InstalledGroup::Messages},
        {"SpringBoard", sim::identities::springBoard(), Ids{"com.apple.springboard"}, Ids{"com.apple.springboard"},
         InstalledGroup::None},
        {"widget extension", sim::identities::weatherWidget(), Ids{"com.apple.weather.WeatherAppTodayWidget"},
         Ids{"com.apple.weather.WeatherAppTodayWidget"}, InstalledGroup::None},
        {"share sheet", stock("com.apple.UIKit.ShareUI", "ShareUI"), Ids{"com.apple.UIKit.ShareUI"},
         Ids{"com.apple.UIKit.ShareUI"}, InstalledGroup::None},
        {"no argument list", noArguments, notes, notes, InstalledGroup::None},
        {"executable outside the applications", outsideApplications, notes, notes, InstalledGroup::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both list files are removed before every case so a file written for an earlier case
        // cannot leak into one that expects it absent; removing a file that is not there is no
        // error.
        std::filesystem::remove(device().hostPath(prefs::kEnabledAppsFile));
        std::filesystem::remove(device().hostPath(prefs::kAppListFile));
        if (c.enabledApps) writeList(prefs::kEnabledAppsFile, *c.enabledApps);
        if (c.selection) writeList(prefs::kAppListFile, *c.selection);
        // The files are written before start, so the gates read this case's lists when the process
        // starts up.
        start({}, c.identity);
        EXPECT_EQ(umbraneapps::installedGroup(), c.expected);
        const auto& loaded = process().loadedLibraries();
        bool isLoaded = std::find(loaded.begin(), loaded.end(), "UmbraneApplications") != loaded.end();
        EXPECT_EQ(isLoaded, c.identity.isApplication);  // the loader injects it into applications
        // A process without the library cannot answer a switch, so the notification checks are
        // skipped for it.
        if (!isLoaded) {
            stop();
            continue;
        }
        // Refused or not, the process answers a switch: each of the library's
        // eight files hears it and has the listener post twice.
        listeningObject();
        host::darwinPost(names::kApplicationsDisable);
        host::darwinPost(names::kApplicationsEnable);
        // Eight files each posting twice per switch gives 8 × 2 = 16 enables for the one enable
        // post, and likewise 16 disables.
        EXPECT_EQ(counts().enables, 16);
        EXPECT_EQ(counts().disables, 16);
        stop();
    }
}

// Pins the Messages group's six class names in order, plus the main group's size and its first and
// last rows, so a row added, dropped or reordered at either end is caught.
TEST_F(StartupTest, MessagesGroupIsItsOwnSixRows) {
    std::vector<std::string> names;
    for (const auto& row : umbraneapps::messagesGroupRows()) names.push_back(row.className);
    EXPECT_EQ(names, (std::vector<std::string>{"CKUIBehaviorPhone", "CKUIBehaviorPad", "CNContactViewController",
                                               "CKBrowserSwitcherFooterView", "CKBrowserPluginCell",
                                               "UIButtonLabel"}));
    EXPECT_EQ(umbraneapps::mainGroupRows().size(), 95u);
    EXPECT_STREQ(umbraneapps::mainGroupRows().front().className, "AppStore.SearchActionButton");
    EXPECT_STREQ(umbraneapps::mainGroupRows().back().className, "_CellStaticView");
}

TEST_F(StartupTest, SettingsFlagsDefaultToOnAndFollowTheFile) {
    // No settings file at all: dark mode, alerts and web style sheets on.
    admit("com.apple.mobilenotes");
    start({}, notes());
    EXPECT_TRUE(appState().darkModeEnabled);
    EXPECT_TRUE(appState().enableAlerts);
    EXPECT_TRUE(appState().enableCSS);
    EXPECT_TRUE(appState().defaultSettings);
    EXPECT_FALSE(appState().eclipseX);
    EXPECT_FALSE(appState().colorflow);
    stop();

    plist::Dict settings;
    settings.set(prefs::key::kEnableAlerts, false);
    // The string "NO" is expected to read as off, just as the boolean false does for alerts.
    settings.set(prefs::key::kEnableCSS, "NO");
    // The settings hold no key for these two flags, so eclipseX and colorflow turning true after
    // these installs comes from the installed add-ons.
    device().installAddOn("Eclipse");
    device().installAddOn("ColorFlow4");
    launchApp(notes(), false, settings);
    // Launched with the second argument false, the application reports dark mode off.
    EXPECT_FALSE(appState().darkModeEnabled);
    EXPECT_FALSE(appState().enableAlerts);
    EXPECT_FALSE(appState().enableCSS);
    EXPECT_TRUE(appState().eclipseX);
    EXPECT_TRUE(appState().colorflow);
}

TEST_F(StartupTest, SettingsKitLibraryLoadsInEveryApplication) {
    // A non-null class after a plain launch shows that the library defining it was loaded into the
    // application.
    launchApp();
    EXPECT_NE(host::lookUpClass("STKListController"), nullptr);
}

}  // namespace

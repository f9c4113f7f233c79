/*
 * Checks what the library does as each host starts: the numbered hook groups it installs for each
 * identity, the libraries applications load instead, how version strings compare, how the gate
 * above 12.0 keeps out groups and the controller class and ignores a respring request, and that a
 * preloaded library runs before any group is installed. Tests launch hosts on the fixture's device
 * and read their state back by entering each process.
 */
#include "common/Host.h"
#include "system/UmbraneXI.h"
#include "system/VersionGate.h"
#include "tests/system/SystemFixture.h"

#include <string>
#include <vector>

namespace {

using Groups = std::vector<int>;

// An identity whose second field is empty, so it cannot be matched by identifier; an extension
// point alone still picks groups, as the last two cases show.
sim::Identity withoutIdentifier(std::optional<std::string> extensionPoint = std::nullopt) {
    return {"Nameless", std::nullopt, std::move(extensionPoint), "/usr/libexec/nameless", {}, false};
}

class StartupTest : public system_test::SystemFixture {
protected:
    // The scope enters p for the read, so installedGroups reports p's groups; it leaves p on
    // return.
    Groups groupsOf(Process& p) {
        Process::Scope in(p);
        return umbranexi::installedGroups();
    }
};

// Group 14 is expected in every host; 8 and 9 in SpringBoard and each widget host, 11 in every
// widget but Stocks, and 10 and 12 only in SpringBoard.
TEST_F(StartupTest, EachHostReceivesItsGroups) {
    using sim::identities::service;
    struct Case {
        sim::Identity host;
        Groups groups;
    };
    // Services add one group besides 14, e.g. both CoreAuthUI identifiers give 2; a host matched
    // only by the widget extension point gets the Calendar widget's 8, 9, 11, 14.
    const Case cases[] = {
        {sim::identities::springBoard(), {8, 9, 10, 12, 14}},
        {sim::identities::remindersWidget(), {6, 8, 9, 11, 14}},
        {sim::identities::stocksWidget(), {7, 8, 9, 14}},
        {sim::identities::weatherWidget(), {1, 8, 9, 11, 14}},
        {sim::identities::widget("com.apple.mobilecal.todaywidget", "Calendar widget"), {8, 9, 11, 14}},
        {service("com.apple.CoreAuthUI", "CoreAuthUI"), {2, 14}},
        {service("com.apple.CoreAuthUI.RemoteViewService", "CoreAuthUI service"), {2, 14}},
        {service("com.apple.SharingViewService", "SharingViewService"), {3, 14}},
        {service("com.apple.MobileSMS.MessagesNotificationExtension", "Messages extension"), {4, 14}},
        {service("com.apple.UIKit.ShareUI", "ShareUI"), {5, 14}},
        {service("com.apple.mobilecal.CalendarNotificationContentExtension", "Calendar content"), {13, 14}},
        {service("com.apple.ScreenTimeUI.ScreenTimeNotificationExtension", "Screen Time"), {13, 14}},
        {service("com.apple.AuthKitUI.AKSecondFactorAlert", "Second factor"), {13, 14}},
        {service("com.apple.AuthKitUI.AKLocationSignInAlert.extension", "Location sign-in"), {13, 14}},
        // SpringBoard is an exact match.
        {service("com.apple.springboard.extension", "Not SpringBoard"), {14}},
        {withoutIdentifier(), {14}},
        {withoutIdentifier("com.apple.widget-extension"), {8, 9, 11, 14}},
    };
    // Each case launches its own process and leaves it running; nothing is reset between cases.
    for (const Case& c : cases) {
        Process& p = launch(c.host);
        EXPECT_EQ(groupsOf(p), c.groups) << c.host.name;
    }
}

TEST_F(StartupTest, ApplicationsDoNotLoadTheLibrary) {
    Process& notes = launch(sim::identities::application("com.apple.mobilenotes", "Notes"));
    // Notes loads two other libraries in place of UmbraneXI, while SpringBoard loads UmbraneXI
    // alone.
    EXPECT_EQ(notes.loadedLibraries(), (std::vector<std::string>{"UmbraneApplications", "SettingsKit"}));
    EXPECT_EQ(launch(sim::identities::springBoard()).loadedLibraries(), std::vector<std::string>{"UmbraneXI"});
}

TEST_F(StartupTest, VersionsAreComparedNumberByNumber) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Missing parts count as zero, so "12" equals "12.0.0" and "" equals "0"; parts compare as
    // numbers, so 11.10 is above 11.9 and 9.3 below 11.0.
    const Case cases[] = {
        {"12.0", "12.0", 0},  {"12", "12.0.0", 0}, {"12.0.1", "12.0", 1}, {"11.4.1", "12.0", -1},
        {"11.10", "11.9", 1}, {"9.3", "11.0", -1}, {"13.0", "12.0", 1},   {"", "0", 0},
    };
    for (const Case& c : cases) {
        int got = umbranexi::compareVersions(c.a, c.b);
        // Only the sign is checked: (got > 0) - (got < 0) turns any positive result into 1 and any
        // negative one into -1.
        EXPECT_EQ((got > 0) - (got < 0), c.order) << c.a << " vs " << c.b;
    }
}

TEST_F(StartupTest, TheVersionGateStopsAboveTwelveZero) {
    struct Case {
        const char* version;
        bool proceeds;
    };
    // 12.0 proceeds and 12.0.1 stops, so the gate is strictly above 12.0.
    const Case cases[] = {{"11.4.1", true}, {"12.0", true}, {"12.0.1", false}, {"12.1", false}, {"13.0", false}};
    for (const Case& c : cases) {
        device().setSystemVersion(c.version);
        Process& springBoard = launch(sim::identities::springBoard());
        EXPECT_EQ(!groupsOf(springBoard).empty(), c.proceeds) << c.version;
        // The controller class must exist exactly when the gate let the library go on; the lookup
        // runs inside SpringBoard because classes live in each process's runtime.
        springBoard.run(
            [&] { EXPECT_EQ(host::lookUpClass("UmbraneSystemController") != nullptr, c.proceeds) << c.version; });
        // Ended so that the next case launches a fresh SpringBoard under the new version.
        device().terminate(springBoard);
    }
}

TEST_F(StartupTest, AboveTheGateARespringRequestIsIgnored) {
    device().setSystemVersion("12.1");
    // The pid is kept to show afterwards that SpringBoard was neither ended nor relaunched.
    int pid = launch(sim::identities::springBoard()).pid();
    launch(sim::identities::settingsApp()).run([] { host::darwinPost("com.harrowdel.umbranexi/respring"); });
    ASSERT_NE(device().find("com.apple.springboard"), nullptr);
    EXPECT_EQ(device().find("com.apple.springboard")->pid(), pid);
}

// StackXI is loaded first, before the gate and before any group that hooks
// its classes; a device without it starts just the same (every other test).
std::vector<std::string> events;
// Load hook of the installed test library: records whether the current process had any group
// installed when it ran.
void stackXILoaded() {
    events.push_back(umbranexi::installedGroups().empty() ? "StackXI before groups" : "StackXI after groups");
}

TEST_F(StartupTest, StackXIIsPreloadedEvenAboveTheGate) {
    events.clear();
    // Its predicate refuses every identity, yet SpringBoard still lists it after UmbraneXI.
    device().installLibrary({"StackXI",
                             "/Library/MobileSubstrate/DynamicLibraries/StackXI.dylib",
                             [](const sim::Identity&) { return false; },
                             {stackXILoaded}});
    Process& springBoard = launch(sim::identities::springBoard());
    EXPECT_EQ(springBoard.loadedLibraries(), (std::vector<std::string>{"UmbraneXI", "StackXI"}));
    device().setSystemVersion("13.0");
    launch(sim::identities::weatherWidget());
    // One entry per launch: SpringBoard at the default version and the widget at 13.0, and neither
    // had groups when the hook ran.
    EXPECT_EQ(events, (std::vector<std::string>{"StackXI before groups", "StackXI before groups"}));
}

}  // namespace

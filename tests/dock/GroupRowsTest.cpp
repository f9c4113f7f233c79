/*
 * Checks, host by host, which home-screen and control-centre classes carry each library row once
 * theming starts with enabled set. A framework installs the SpringBoard classes into every host
 * not named SpringBoard, so a missing row comes from the group's host condition and not from a
 * missing class. Each row names a class, a selector and a group, each host lists the groups
 * expected to apply there, and every row is compared against that list.
 */
#include "sim/springboard/ControlCentreClasses.h"
#include "sim/springboard/HomeScreenClasses.h"
#include "sim/springboard/SpringBoardViews.h"
#include "tests/support/ThemingFixture.h"

#include <algorithm>

namespace {

using testing_support::flags;

// Whether the class carries the library's row: the added method, or the
// override a hook adds to a class that only inherits the method.
bool hasRow(const char* className, const char* selector) {
    // Only methods the class itself defines count. An inherited selector, or a class that cannot
    // be found, gives false.
    Class cls = host::lookUpClass(className);
    if (!cls) return false;
    std::vector<Method> own = host::ownMethods(cls);
    return std::any_of(own.begin(), own.end(), [&](Method m) { return host::methodName(m) == sel(selector); });
}

struct Row {
    const char* className;
    const char* selector;
    int group;
};
const Row kRows[] = {
    {"SBDockView", "enableNotification:", 9},
    {"SBFloatingDockPlatterView", "setFrame:", 9},
    {"SBFolderIconBackgroundView", "enableNotification:", 9},
    {"SBFolderBackgroundView", "disableNotification:", 9},
    {"SBHUDView", "layoutSubviews", 9},
    {"SBEditingDoneButton", "layoutSubviews", 9},
    {"SBIconListPageControl", "enableNotification:", 14},
    {"SBIconListPageControl", "hasChangeListener", 14},
    {"MediaControlsPanelViewController", "enableNotification:", 14},
};

class GroupRowsTest : public testing_support::ThemingFixture {};

// The classes live in SpringBoard; a test framework puts them into other
// hosts too, to tell the components group (SpringBoard and widgets) from the
// every-host group.
TEST_F(GroupRowsTest, HomeScreenRowsFollowTheirGroupsCondition) {
    // The predicate matches every identity not named SpringBoard, so SpringBoard keeps its own
    // classes and every other host gets the same three sets installed.
    device().addFramework({"Home screen elsewhere",
                           [](const sim::Device&, const sim::Identity& i) { return i.name != "SpringBoard"; },
                           [](sim::Runtime& rt) {
                               sim::installSpringBoardViews(rt);
                               sim::installHomeScreenClasses(rt);
                               sim::installControlCentreClasses(rt);
                           },
                           nullptr});
    struct Host {
        sim::Identity identity;
        std::vector<int> groups;
    };
    // Group 9 rows are expected only in SpringBoard and the reminders widget. Group 14 rows are
    // expected there and in both services. Notes expects no row at all.
    const Host hosts[] = {
        {sim::identities::springBoard(), {9, 14}},
        {sim::identities::remindersWidget(), {9, 14}},
        {sim::identities::service("com.apple.CoreAuthUI", "CoreAuthUI"), {14}},
        {sim::identities::service("com.apple.example.service", "Service"), {14}},
        {sim::identities::application("com.apple.mobilenotes", "Notes"), {}},
    };
    for (const Host& h : hosts) {
        // Each host starts fresh and is stopped before the next one, so rows added in one host
        // cannot leak into the next host's checks.
        start(flags({{"enabled", true}}), h.identity);
        for (const Row& r : kRows) {
            // A row is expected exactly when its group is among the host's groups. For CoreAuthUI
            // ({14}), the SBDockView row (group 9) must be absent and the SBIconListPageControl
            // rows (group 14) present.
            bool expected = std::count(h.groups.begin(), h.groups.end(), r.group) != 0;
            EXPECT_EQ(hasRow(r.className, r.selector), expected)
                << r.className << " " << r.selector << " in " << h.identity.name;
        }
        stop();
    }
}

}  // namespace

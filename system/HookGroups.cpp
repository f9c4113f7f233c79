/*
 * Lists the fourteen hook groups in installation order. Each entry pairs a number and a name with
 * a condition and an install function. The condition looks at the host flags and at the numbers of
 * the groups already installed; the install function adds rows to a hooks::Group. The composite
 * install functions gather contributions from several theming areas in a fixed order. hookGroups()
 * hands the table out as a span.
 */
#include "system/HookGroups.h"

#include "system/SpringBoardApplicationGroup.h"
#include "system/alerts/AlertGroups.h"
#include "system/backdrops/BackdropGroups.h"
#include "system/controlcentre/ControlCentreGroups.h"
#include "system/dock/DockGroups.h"
#include "system/extensions/ExtensionGroups.h"
#include "system/notifications/NotificationGroups.h"
#include "system/primitives/DrawingPrimitivesGroup.h"
#include "system/widgets/WidgetGroups.h"

#include <algorithm>

namespace umbranexi {

namespace {

using Installed = std::vector<int>;

// A linear search over the installed group numbers.
bool ran(const Installed& installed, int number) {
    return std::find(installed.begin(), installed.end(), number) != installed.end();
}

// Looks only at the host flags and ignores which groups are installed.
bool springBoardOrWidget(const HostFlags& h, const Installed&) { return h.isSpringBoard || h.isWidgetExtension; }
bool springBoard(const HostFlags& h, const Installed&) { return h.isSpringBoard; }

// The groups that span several theming areas take one contribution from each.
void installSpringBoardComponents(hooks::Group& g) {
    // Each area adds its rows to the same group in this order.
    notifications::installComponents(g);
    widgets::installComponents(g);
    backdrops::installComponents(g);
    dock::installComponents(g);
    alerts::installComponents(g);
}

void installSpringBoardOnly(hooks::Group& g) {
    widgets::installSpringBoardOnly(g);
    backdrops::installSpringBoardOnly(g);
}

void installEveryHost(hooks::Group& g) {
    notifications::installEveryHost(g);
    widgets::installEveryHost(g);
    dock::installEveryHost(g);
    alerts::installEveryHost(g);
    controlcentre::installEveryHost(g);
}

// Entries are checked in this order, so a condition may only depend on groups listed before it.
// Only group 8 sets followsSwitches, and group 14 matches every host.
constexpr HookGroup kGroups[] = {
    {1, "weather widget group",
     [](const HostFlags& h, const Installed&) { return h.identifierEquals("com.apple.weather.WeatherAppTodayWidget"); },
     extensions::installWeatherWidgetGroup},
    {2, "authentication UI group",
     [](const HostFlags& h, const Installed&) { return h.identifierContains("com.apple.CoreAuthUI"); },
     extensions::installAuthenticationGroup},
    {3, "sharing service group",
     [](const HostFlags& h, const Installed&) { return h.identifierContains("com.apple.SharingViewService"); },
     extensions::installSharingServiceGroup},
    {4, "messages extension group",
     [](const HostFlags& h, const Installed&) {
         return h.identifierEquals("com.apple.MobileSMS.MessagesNotificationExtension");
     },
     extensions::installMessagesExtensionGroup},
    {5, "share sheet group",
     [](const HostFlags& h, const Installed&) { return h.identifierEquals("com.apple.UIKit.ShareUI"); },
     extensions::installShareSheetGroup},
    {6, "reminders widget group",
     [](const HostFlags& h, const Installed&) { return h.identifierEquals("com.apple.reminders.todaywidget"); },
     extensions::installRemindersWidgetGroup},
    {7, "stocks widget group",
     [](const HostFlags& h, const Installed&) { return h.identifierEquals("com.apple.stocks.widget"); },
     extensions::installStocksWidgetGroup},
    {8, "drawing primitives group", springBoardOrWidget, primitives::installDrawingPrimitivesGroup, true},
    {9, "SpringBoard components group", springBoardOrWidget, installSpringBoardComponents},
    {10, "SpringBoard-only group", springBoard, installSpringBoardOnly},
    {11, "generic widget group",
     [](const HostFlags& h, const Installed& installed) {
         // For the reminders widget, group 6 has run, so group 11 runs even without the
         // widget-extension flag. For the stocks widget, group 7 has run, so group 11 is skipped
         // even on a widget extension.
         return (h.isWidgetExtension || ran(installed, 6)) && !ran(installed, 7);
     },
     widgets::installGenericWidgetGroup},
    {12, "SpringBoard application group", springBoard, installSpringBoardApplicationGroup},
    {13, "alert extensions group",
     [](const HostFlags& h, const Installed&) {
         // Any one of the four prompt-process flags selects the alert extensions group.
         return h.isScreenTimeNotification || h.isNotificationContent || h.isLocationSignInAlert ||
                h.isSecondFactorAlert;
     },
     alerts::installAlertExtensionsGroup},
    {14, "every-host group", [](const HostFlags&, const Installed&) { return true; }, installEveryHost},
};

}  // namespace

// The span views the static table, so it stays valid for the life of the program.
std::span<const HookGroup> hookGroups() { return kGroups; }

}  // namespace umbranexi

/*
 * Fills a device's framework table. Each entry gives a name, a predicate over the device and the
 * process identity that says where it applies, an install function taking the Runtime, and an
 * optional fourth function. Entries are added in the order listed here. The stock, outside and
 * third-party applications add their own entries through the apps module. A settings library is
 * also registered under a path, for processes to load on demand.
 */
#include "sim/device/Frameworks.h"

#include "sim/addons/ControlCentreAddOn.h"
#include "sim/addons/Eclipse.h"
#include "sim/alerts/ActionMenus.h"
#include "sim/apps/ChatKit.h"
#include "sim/apps/OutsideApps.h"
#include "sim/apps/Safari.h"
#include "sim/alerts/AlertViews.h"
#include "sim/applist/ApplicationList.h"
#include "sim/apps/StockApps.h"
#include "sim/apps/ThirdPartyApps.h"
#include "sim/controlcenter/ControlCenter.h"
#include "sim/controlcenter/ControlCenterUIKit.h"
#include "sim/events/EventService.h"
#include "sim/extensions/MessagesExtension.h"
#include "sim/extensions/RemoteView.h"
#include "sim/foundation/Block.h"
#include "sim/device/Bundle.h"
#include "sim/foundation/Dictionary.h"
#include "sim/foundation/FileManager.h"
#include "sim/foundation/Foundation.h"
#include "sim/foundation/Notification.h"
#include "sim/materialkit/MaterialView.h"
#include "sim/preferences/Kit.h"
#include "sim/springboard/Application.h"
#include "sim/springboard/ControlCentreClasses.h"
#include "sim/springboard/HomeScreenClasses.h"
#include "sim/springboard/NotificationViews.h"
#include "sim/springboard/SpringBoard.h"
#include "sim/springboard/SpringBoardViews.h"
#include "sim/switchpanel/SwitchPanel.h"
#include "sim/uikit/Backdrops.h"
#include "sim/uikit/KeyboardRenderConfig.h"
#include "sim/uikit/UIKit.h"
#include "sim/webkit/WebKit.h"

namespace sim {

namespace {
// Predicate for entries that apply in every process, whatever the device.
bool everywhere(const Device&, const Identity&) { return true; }
// True only for the process whose bundle identifier is com.apple.Preferences; the device is not
// looked at.
bool inSettings(const Device&, const Identity& identity) { return identity.bundleIdentifier == "com.apple.Preferences"; }
// Needs both the Settings process and events::eventServiceInstalled on the device, so the
// assignment page appears nowhere else.
bool eventServiceInSettings(const Device& device, const Identity& identity) {
    return inSettings(device, identity) && events::eventServiceInstalled(device);
}
}  // namespace

// Every entry is added unconditionally; whether one applies to a given process is left to its
// predicate.
void addHostFrameworks(Device& device) {
    device.addFramework({"Foundation", everywhere, installFoundation, nullptr});
    device.addFramework({"NSDictionary", everywhere, installDictionary, nullptr});
    device.addFramework({"NSBundle", everywhere, installBundles, nullptr});
    device.addFramework({"Blocks", everywhere, installBlocks, nullptr});
    device.addFramework({"NSFileManager", everywhere, installFileManager, nullptr});
    device.addFramework({"NSNotification", everywhere, installNotification, nullptr});
    device.addFramework({"QuartzCore", everywhere, installQuartzCore, nullptr});
    device.addFramework({"UIKit", everywhere, installUIKit, nullptr});
    device.addFramework({"UIKit backdrops", everywhere, installBackdrops, nullptr});
    device.addFramework({"UIKit alert views", everywhere, installAlertViews, nullptr});
    device.addFramework({"UIKit keyboard", everywhere, installKeyboardRenderConfig, nullptr});
    device.addFramework({"UIApplication", everywhere, installApplication, nullptr});
    device.addFramework({"WebKit", everywhere, installWebKit, nullptr});
    // Besides SwitchPanel, this is the only entry whose fourth field is not null.
    device.addFramework({"SpringBoard", livesInSpringBoard, installSpringBoard, finishSpringBoardLaunch});
    device.addFramework({"MaterialKit", livesWithMaterialKit, installMaterialKit, nullptr});
    device.addFramework({"SpringBoard views", livesInSpringBoard, installSpringBoardViews, nullptr});
    device.addFramework({"Notification centre", livesWithNotificationCentre, installNotificationViews, nullptr});
    device.addFramework({"Widgets", livesWithNotificationCentre, installWidgetViews, nullptr});
    device.addFramework({"Remote views", livesInSpringBoard, installRemoteViews, nullptr});
    device.addFramework({"SpringBoard home screen", livesInSpringBoard, installHomeScreenClasses, nullptr});
    device.addFramework({"SpringBoard Control Center", livesInSpringBoard, installControlCentreClasses, nullptr});
    device.addFramework({"Control Center", controlcenter::livesIn, installControlCenterUIKit, nullptr});
    device.addFramework({"SpringBoard action menus", livesInSpringBoard, installActionMenus, nullptr});
    device.addFramework({"ChatKit", livesWithChatKit, installChatKit, nullptr});
    device.addFramework({"ChatKit dark theme", livesWithChatKitDarkTheme, installChatKitDarkTheme, nullptr});
    device.addFramework({"Messages extension", livesInMessagesExtension, installMessagesExtension, nullptr});
    device.addFramework({"Browser views", livesInBrowser, installBrowserViews, nullptr});
    // SwitchPanel installs nothing at load time; its only action is switchpanel::didLaunch in the
    // fourth field.
    device.addFramework({"SwitchPanel", switchpanel::livesIn, [](Runtime&) {}, switchpanel::didLaunch});
    // Outside packages.
    device.addFramework({"Application list", everywhere, applist::installApplicationList, nullptr});
    device.addFramework({"Notification grouping", livesWithNotificationGrouping, installNotificationGrouping, nullptr});
    device.addFramework({"StackXI", livesWithStackXI, installStackXI, nullptr});
    device.addFramework({"Control Center add-on", livesWithControlCentreAddOn, installControlCentreAddOn, nullptr});
    device.addFramework({"Eclipse", livesWithEclipse, installEclipse, nullptr});
    // The settings-page kit, the application picker and the event-assignment
    // service's page live in the Settings application.
    device.addFramework({"Settings kit", inSettings, preferences::installPreferencesKit, nullptr});
    device.addFramework({"Application picker", inSettings, applist::installApplicationPicker, nullptr});
    device.addFramework({"Event assignment", eventServiceInSettings, events::installListenerSettings, nullptr});
    // The stock applications' own classes, each in its application.
    apps::addStockApplications(device);
    apps::addOutsideApplications(device);
    apps::addThirdPartyApplications(device);
    // Registered through installLibrary rather than addFramework. host::loadLibrary looks it up by
    // kKitLibraryPath and runs preferences::loadKitLibrary the first time a process loads it by
    // name.
    device.installLibrary({"SettingsKit", preferences::kKitLibraryPath, nullptr, {&preferences::loadKitLibrary}});
}

}  // namespace sim

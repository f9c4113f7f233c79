// The startup routine: the first load-time initialiser of the library.
#include "common/Host.h"
#include "system/HookGroups.h"
#include "system/HostFlags.h"
#include "system/Respring.h"
#include "system/Switching.h"
#include "system/UmbraneXI.h"
#include "system/VersionGate.h"

namespace umbranexi {

namespace {

// Group 14 hooks a class of this add-on, so it is loaded first when present.
constexpr const char* kStackXIPath = "/Library/MobileSubstrate/DynamicLibraries/StackXI.dylib";

// What the startup routine leaves behind for the rest of the process: the host flags it read, and
// the numbers of the groups it installed, in install order.
struct StartupRecord : host::SlotBase {
    HostFlags flags;
    std::vector<int> installed;
};

StartupRecord& record() { return host::processState<StartupRecord>(); }

}  // namespace

// The flags come from the bundle identifier and the extension point, and are read once per startup
// run. They feed every group's condition.
HostFlags readHostFlags() {
    HostFlags h;
    h.bundleIdentifier = host::bundleIdentifier();
    h.isSpringBoard = h.identifierEquals("com.apple.springboard");
    h.isWidgetExtension = host::extensionPointIdentifier() == "com.apple.widget-extension";
    h.isScreenTimeNotification = h.identifierEquals("com.apple.ScreenTimeUI.ScreenTimeNotificationExtension");
    h.isNotificationContent = h.identifierContains("NotificationContentExtension");
    h.isLocationSignInAlert = h.identifierContains("com.apple.AuthKitUI.AKLocationSignInAlert");
    h.isSecondFactorAlert = h.identifierContains("com.apple.AuthKitUI.AKSecondFactorAlert");
    return h;
}

const HostFlags& hostFlags() { return record().flags; }
const std::vector<int>& installedGroups() { return record().installed; }

void runStartup() {
    host::loadLibrary(kStackXIPath);
    // On a system newer than 12.0 the routine stops after the StackXI preload. The record is then
    // never filled, so hostFlags() keeps the record's untouched flags and installedGroups() stays
    // empty.
    if (!passesVersionGate(host::systemVersion())) return;
    registerRespringObserver();

    StartupRecord& r = record();
    r.flags = readHostFlags();
    // Groups are tried in table order. Each condition also sees the numbers installed so far, so a
    // group can depend on an earlier one having been installed.
    for (const HookGroup& g : hookGroups()) {
        if (!g.condition(r.flags, r.installed)) continue;
        // Handlers are registered only when a group that follows switches is about to install.
        // Processes without such a group never react to the distributed switch.
        if (g.followsSwitches) registerDarkModeHandlers();
        hooks::Group group;
        g.install(group);
        r.installed.push_back(g.number);
    }
}

}  // namespace umbranexi

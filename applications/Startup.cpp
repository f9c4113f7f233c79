// The main file's load-time initialiser: Darwin observers in every process,
// then the gates that decide whether this process is themed, the settings it
// reads once, and the Messages group or the main group.
#include "applications/AppState.h"
#include "applications/AppViews.h"
#include "applications/Listener.h"
#include "applications/MainGroup.h"
#include "applications/UmbraneApplications.h"
#include "common/ApplicationList.h"
#include "common/Hooks.h"
#include "common/Host.h"
#include "common/NotificationNames.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"

#include <algorithm>

namespace umbraneapps {

namespace {

// Loaded for its bubble background view, which a row of the main group themes.
constexpr char kSettingsKitLibrary[] = "/usr/lib/libSettingsKit.dylib";
// The injection loader's library folder, where outside add-ons are installed.
constexpr char kEclipseLibrary[] = "/Library/MobileSubstrate/DynamicLibraries/Eclipse.dylib";
constexpr char kColorFlowLibrary[] = "/Library/MobileSubstrate/DynamicLibraries/ColorFlow4.dylib";

constexpr char kBecameActive[] = "UIApplicationDidBecomeActiveNotification";

struct StartupRecord : host::SlotBase {
    InstalledGroup installed = InstalledGroup::None;
};

StartupRecord& record() { return host::processState<StartupRecord>(); }

bool fileExists(const char* path) { return host::fileStamp(path).has_value(); }

bool settingsSayDark() {
    return prefs::boolForKey(prefs::settingsDictionary(prefs::kSettingsFile), prefs::key::kEnabled, true);
}

// The flag follows the switch here, before the listener posts, so that every
// object restyling on the posts sees the new state (in Messages too, whose
// group has no status-bar window to carry it).
void switchTo(bool on) {
    appState().darkModeEnabled = on;
    on ? listenerEnable() : listenerDisable();
}

void enableDark(const char*) { switchTo(true); }
void disableDark(const char*) { switchTo(false); }

// Whether the "Enabled Apps" array of the enabled-applications file holds
// `bundleIdentifier`; a missing file, array or a value of another type holds
// nothing.
bool enabledAppsContain(const std::string& bundleIdentifier) {
    plist::Dict file = prefs::settingsDictionary(prefs::kEnabledAppsFile);
    const plist::Value* value = file.get(prefs::key::kEnabledApps);
    const auto* apps = value ? value->as<plist::Array>() : nullptr;
    if (!apps) return false;
    return std::any_of(apps->begin(), apps->end(), [&](const plist::Value& v) {
        const auto* s = v.as<std::string>();
        return s && *s == bundleIdentifier;
    });
}

// Steps 3 to 11: whether this process gets a group at all, and which.
InstalledGroup chooseGroup() {
    std::vector<std::string> arguments = host::processArguments();
    if (arguments.empty() || arguments.front().empty()) return InstalledGroup::None;
    const std::string& path = arguments.front();
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (path.find("/Application") == std::string::npos && name != "SpringBoard") return InstalledGroup::None;

    AppState& app = appState();
    plist::Dict settings = prefs::settingsDictionary(prefs::kSettingsFile);
    app.darkModeEnabled = prefs::boolForKey(settings, prefs::key::kEnabled, true);
    app.enableAlerts = prefs::boolForKey(settings, prefs::key::kEnableAlerts, true);
    app.enableCSS = prefs::boolForKey(settings, prefs::key::kEnableCSS, true);
    app.eclipseX = fileExists(kEclipseLibrary);
    app.defaultSettings = fileExists(prefs::kAppListFile);
    app.colorflow = fileExists(kColorFlowLibrary);

    if (host::extensionPointIdentifier() == "com.apple.widget-extension") return InstalledGroup::None;
    std::optional<std::string> bundle = host::bundleIdentifier();
    // SpringBoard and the share sheet are themed by the system library.
    if (bundle == "com.apple.springboard" || bundle == "com.apple.UIKit.ShareUI") return InstalledGroup::None;
    if (!bundle || !enabledAppsContain(*bundle)) return InstalledGroup::None;
    const char* list = app.defaultSettings ? prefs::kAppListIdentifier : prefs::kDefaultAppListIdentifier;
    if (!applist::listContains(list, prefs::key::kEnabledApps, *bundle)) return InstalledGroup::None;
    if (*bundle == "com.apple.mobilecal") return InstalledGroup::None;
    return *bundle == "com.apple.MobileSMS" ? InstalledGroup::Messages : InstalledGroup::Main;
}

// --- UIViewController: catching up with a switch when the application
// becomes active ---------------------------------------------------------

void ViewController_checkDarkMode(id, SEL) { switchTo(settingsSayDark()); }

void ViewController_viewWillAppear(id self, SEL cmd, bool animated) {
    hooks::previous<&ViewController_viewWillAppear>(self, cmd, animated);
    // Once per controller: appearing again adds no second observer.
    static SEL observing = sel("observesBecomingActive");
    if (send<bool>(self, observing)) return;
    host::localObserve(self, sel("checkDarkMode"), kBecameActive);
    send<void>(self, sel("setObservesBecomingActive:"), true);
}

}  // namespace

void installUIViewController(hooks::Group& group) {
    group.hook<&ViewController_viewWillAppear>("UIViewController", "viewWillAppear:")
        .add<&ViewController_checkDarkMode>("UIViewController", "checkDarkMode")
        .boolProperty("UIViewController", "observesBecomingActive");
}

void installNSObject(hooks::Group& group) {
    // The outside add-on Eclipse may have added it first.
    if (Class object = host::lookUpClass("NSObject"); host::implementationLookup(object, sel("eclipsed"))) return;
    group.boolProperty("NSObject", "eclipsed");
}

void registerLibraryClasses() { registerListenerClass(); }

void runStartup() {
    host::loadLibrary(kSettingsKitLibrary);
    host::darwinObserve(names::kApplicationsEnable, &enableDark);
    host::darwinObserve(names::kApplicationsDisable, &disableDark);

    InstalledGroup group = chooseGroup();
    if (group == InstalledGroup::None) return;
    hooks::Group hooks;
    installRows(group == InstalledGroup::Messages ? messagesGroupRows() : mainGroupRows(), hooks);
    record().installed = group;
}

InstalledGroup installedGroup() { return record().installed; }

}  // namespace umbraneapps

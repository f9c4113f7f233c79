/*
 * Builds the dark-mode controller class at run time as an NSObject subclass, with one integer ivar
 * holding the enabled flag. Its init reads the stored preferences, sets the flag and the eclipse
 * toggle, and becomes the shared instance that sharedInstance returns. Enabling and disabling both
 * set the flag, then broadcast and record the new state through notification centres and settings
 * files in a fixed order.
 */
#include "system/Controller.h"

#include "common/Hooks.h"
#include "common/Host.h"
#include "common/NotificationNames.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "common/SystemSettings.h"
#include "system/Settings.h"
#include "system/Switching.h"

namespace umbranexi {

namespace {

// The shared instance, held strongly; each initialised instance replaces it.
struct SharedController : host::SlotBase {
    // Holds one retain on the instance, dropped when the process state is torn down.
    id instance = nullptr;
    ~SharedController() override { host::release(instance); }
};

SharedController& shared() { return host::processState<SharedController>(); }

id Controller_sharedInstance(id, SEL) { return shared().instance; }

id Controller_init(id self, SEL cmd) {
    // NSObject's init is called directly, as this class's superclass implementation.
    self = hooks::callAs<id>(host::lookUpClass("NSObject"), self, cmd);
    if (!self) return self;
    const plist::Dict stored = prefs::settingsDictionary(prefs::kAppListFile);
    // An absent key counts as enabled. A stored false sets nothing, leaving the ivar at the zero
    // it starts with.
    if (prefs::boolForKey(stored, prefs::key::kEnabled, true)) send<void>(self, sel("setIsEnabled:"), true);
    settings().toggleEclipse = prefs::boolForKey(stored, prefs::key::kToggleEclipse, false);

    id previous = shared().instance;
    // The new instance is retained before the old one is released, so initialising the current
    // instance again never drops its count to zero.
    shared().instance = host::retain(self);
    host::release(previous);
    return self;
}

// Both directions: the switch reaches SpringBoard and the widgets through the
// distributed centre and the applications through the Darwin centre.
void switchDarkMode(id self, bool on) {
    send<void>(self, sel("setIsEnabled:"), on);
    host::distributedPost(on ? names::kDarkModeTurnedOn : names::kDarkModeTurnedOff);
    // Recorded where the Control Center module and the applications read the
    // state back; without it a switch off reads back as on.
    recordDarkModeSetting(on);
    prefs::setValueInFile(prefs::kEclipseSettingsFile, prefs::key::kEnabled, on);
    // The eclipse notifications go out only when init read the toggle as on; enabling or disabling
    // never rereads it.
    if (settings().toggleEclipse) {
        host::darwinPost(names::kEclipsePrefsChanged);
        host::darwinPost(names::kEclipseQuitApps);
    }
    prefs::publishDarkModeState(on);
    host::darwinPost(on ? names::kApplicationsEnable : names::kApplicationsDisable);
}

void Controller_enableDarkMode(id self, SEL) { switchDarkMode(self, true); }
void Controller_disableDarkMode(id self, SEL) { switchDarkMode(self, false); }
// A missing ivar reads as 0, so the controller then reports disabled.
bool Controller_isEnabled(id self, SEL) { return host::integerIvar(self, "_isEnabled").value_or(0) != 0; }
void Controller_setIsEnabled(id self, SEL, bool value) { host::setIntegerIvar(self, "_isEnabled", value); }
// Forwards through the runtime, so an override of isEnabled also answers enabled.
bool Controller_enabled(id self, SEL) { return send<bool>(self, sel("isEnabled")); }

}  // namespace

Class createControllerClass() {
    // None when NSObject is missing or the subclass cannot be made, before any ivar or method is
    // added.
    Class cls = host::createSubclass(host::lookUpClass("NSObject"), "UmbraneSystemController");
    if (!cls) return nullptr;
    // "q" is the runtime encoding for a 64-bit integer, and ivars must be added before the class
    // is registered.
    host::addIvar(cls, "_isEnabled", "q");
    hooks::Group()
        .add<&Controller_sharedInstance>(host::metaclass(cls), "sharedInstance")
        .add<&Controller_init>(cls, "init")
        .add<&Controller_enableDarkMode>(cls, "enableDarkMode")
        .add<&Controller_disableDarkMode>(cls, "disableDarkMode")
        .add<&Controller_isEnabled>(cls, "isEnabled")
        .add<&Controller_setIsEnabled>(cls, "setIsEnabled:")
        .add<&Controller_enabled>(cls, "enabled");
    host::registerClass(cls);
    return cls;
}

}  // namespace umbranexi

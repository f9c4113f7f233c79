/*
 * Carries dark-mode switches. The distributed on and off notices drive a local switch that sets
 * the in-memory flag, notifies local listeners, writes the system settings file and republishes
 * the state. The Eclipse entry points post those distributed notices and update Eclipse's file and
 * this library's settings file.
 */
#include "system/Switching.h"

#include "common/ChangeListener.h"
#include "common/Host.h"
#include "common/NotificationNames.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "system/Settings.h"

namespace umbranexi {

namespace {

// State listeners restyle first, then notification listeners; the state is
// recorded in the system settings file and published afterwards.
void switchHere(bool on) {
    // Set before the posts, so listeners that read settings() already see the new state.
    settings().darkModeEnabled = on;
    host::localPost(listener::kDarkModeChanged);
    host::localPost(on ? listener::kEnableNotification : listener::kDisableNotification);
    prefs::setValueInFile(prefs::kSystemSettingsFile, prefs::key::kEnabled, on);
    publishDarkModeState();
}

void darkModeHandlerOn(const char*) { switchHere(true); }
void darkModeHandlerOff(const char*) { switchHere(false); }

void synchroniseEclipse(bool on) {
    // synchroniseEclipse never calls switchHere itself; the local state changes only through the
    // distributed handlers.
    host::distributedPost(on ? names::kDarkModeTurnedOn : names::kDarkModeTurnedOff);
    prefs::setValueInFile(prefs::kEclipseSettingsFile, prefs::key::kEnabled, on);
    host::darwinPost(names::kEclipsePrefsChanged);
    if (settings().toggleEclipse) host::darwinPost(names::kEclipseQuitApps);
    recordDarkModeSetting(on);
}

}  // namespace

void recordDarkModeSetting(bool on) { prefs::setValueInFile(prefs::kSettingsFile, prefs::key::kEnabled, on); }

void registerDarkModeHandlers() {
    host::distributedObserve(names::kDarkModeTurnedOff, darkModeHandlerOff);
    host::distributedObserve(names::kDarkModeTurnedOn, darkModeHandlerOn);
}

void eclipseSynchronisationOn() { synchroniseEclipse(true); }
void eclipseSynchronisationOff() { synchroniseEclipse(false); }

}  // namespace umbranexi

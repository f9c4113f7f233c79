// The application library's process-wide values: one instance per simulated
// process (a slot of the host), never a C++ global, so that several
// applications can run side by side in one program.
#pragma once

#include "common/Host.h"
#include "common/SettingsPaths.h"

#include <string>

namespace umbraneapps {

struct AppState : host::SlotBase {
    // Set by the main constructor (and, for the dark-mode flag, by the
    // switch handlers afterwards).
    bool darkModeEnabled = false;
    bool enableAlerts = false;
    bool enableCSS = false;
    bool eclipseX = false;   // the outside add-on Eclipse is installed
    bool colorflow = false;  // the outside add-on ColorFlow 4 is installed
    bool defaultSettings = false;  // the application-list selection file exists

    // Set by the shared listener's initialiser.
    std::string profile = prefs::kTrueDarkProfile;
    bool enableCustomApps = false;

    // Each outside-application file's own dark-mode flag.
    bool enableBlanket = false;
    bool chromeEnabled = false;
    bool enableCrashReporter = false;
    bool enableCydia = false;
    bool enableInstagram = false;
    bool enableMessenger = false;
    bool enableSmartInvert = false;
};

inline AppState& appState() { return host::processState<AppState>(); }

}  // namespace umbraneapps

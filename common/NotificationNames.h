// Every Darwin and distributed notification name the deliverables post or
// observe. They carry no object and no information. The local names the
// change listeners answer are in common/ChangeListener.h.
#pragma once

namespace names {

// Distributed: the system library's dark-mode handlers in SpringBoard and
// widget extensions switch on these.
inline constexpr const char* kDarkModeTurnedOn = "com.harrowdel.umbrane.darkModeTurnedOn";
inline constexpr const char* kDarkModeTurnedOff = "com.harrowdel.umbrane.darkModeTurnedOff";

// Darwin: the application library switches on these in every application.
inline constexpr const char* kApplicationsEnable = "com.harrowdel.UmbraneXI.enable";
inline constexpr const char* kApplicationsDisable = "com.harrowdel.UmbraneXI.disable";

// Darwin: restart SpringBoard (posted by the settings pages).
inline constexpr const char* kRespring = "com.harrowdel.umbranexi/respring";
// Darwin: the system library re-reads its settings.
inline constexpr const char* kSettingsChanged = "com.harrowdel.velorinprefs/changed";

// Darwin: notices for the outside add-on Eclipse.
inline constexpr const char* kEclipsePrefsChanged = "com.trassen.eclipse.prefs-changed";
inline constexpr const char* kEclipseQuitApps = "com.trassen.eclipse.quit-apps";

}  // namespace names

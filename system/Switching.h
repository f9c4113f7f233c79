// Switching dark mode inside this library: the handlers that every
// SpringBoard and widget process runs when the distributed switch
// notification arrives, and the Eclipse synchronisation that the switch entry
// points start.
#pragma once

namespace umbranexi {

// Registers the dark-mode handlers on the distributed centre.
void registerDarkModeHandlers();

// Records the new state as "enabled" in the settings file, where the Control
// Center module, the switch and the applications read it back. Every path
// that switches dark mode from this library (the controller, the switch entry
// points, the time trigger) writes it after its posts, so the file never
// tells an old state.
void recordDarkModeSetting(bool on);

// Switch dark mode everywhere together with the outside add-on Eclipse: the
// distributed post, Eclipse's "enabled", its settings-changed notice, and its
// quit-apps request when `toggleEclipse` is on.
void eclipseSynchronisationOn();
void eclipseSynchronisationOff();

}  // namespace umbranexi

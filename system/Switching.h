// Switching dark mode inside this library: the handlers that every
// SpringBoard and widget process runs when the distributed switch
// notification arrives, and the Eclipse synchronisation that the switch entry
// points start.
#pragma once

namespace umbranexi {

// Registers the dark-mode handlers on the distributed centre.
void registerDarkModeHandlers();

// Switch dark mode everywhere together with the outside add-on Eclipse: the
// distributed post, Eclipse's "enabled", its settings-changed notice, and its
// quit-apps request when `toggleEclipse` is on.
void eclipseSynchronisationOn();
void eclipseSynchronisationOff();

}  // namespace umbranexi

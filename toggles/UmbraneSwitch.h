// umbraneswitch: the switch-panel bundle with one switch, `umbraneswitchSwitch`,
// that turns the system-wide dark mode on and off. The switch keeps nothing of
// its own: its state is "enabled" of the settings file, and a flip writes the
// opposite there and broadcasts it to SpringBoard, widgets and applications.
#pragma once

namespace toggles {

// The bundle's load routine: creates and registers `umbraneswitchSwitch` (an
// NSObject serving the switch panel's data-source role) in the current
// process. Does nothing when NSObject is missing or the name is taken.
void loadUmbraneSwitch();

}  // namespace toggles

// UmbraneToggle: the Control Center module bundle. Its module class,
// `CTXTestModule`, is a toggle module that shows the master dark-mode setting
// and switches dark mode through the system library's controller, which lives
// in the same process (SpringBoard).
#pragma once

namespace toggles {

// The bundle's load routine: creates and registers `CTXTestModule` as a
// subclass of `CCUIToggleModule` in the current process. Does nothing where
// the toggle-module class is missing or the name is taken.
void loadUmbraneToggle();

// The seconds a tap blocks the module's input before it shows the state
// read back from the settings file.
inline constexpr double kRefreshDelay = 0.155;

}  // namespace toggles

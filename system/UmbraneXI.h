// The system library UmbraneXI as the injection loader sees it: the classes it
// brings, then its two load-time initialisers, which run once per process in
// this order.
#pragma once

#include <vector>

namespace umbranexi {

// Registers the library's own classes, as the runtime does when the library
// is loaded, before its initialisers run (in every host, whatever the gate).
void registerLibraryClasses();

// Preloads StackXI, applies the version gate, registers the respring
// observer and installs the hook groups that match the host.
void runStartup();

// Registers the settings reload and loads the settings once. Runs in every
// host, also where the startup routine stopped at the version gate.
void initialiseSettings();

// The numbers of the hook groups installed in this process, in order.
const std::vector<int>& installedGroups();

}  // namespace umbranexi

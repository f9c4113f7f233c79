// The system library UmbraneXI as the injection loader sees it: its two
// load-time initialisers, which run once per process in this order.
#pragma once

#include <vector>

namespace umbranexi {

// Preloads StackXI, applies the version gate, registers the respring
// observer and installs the hook groups that match the host.
void runStartup();

// Registers the settings reload and loads the settings once. Runs in every
// host, also where the startup routine stopped at the version gate.
void initialiseSettings();

// The numbers of the hook groups installed in this process, in order.
const std::vector<int>& installedGroups();

}  // namespace umbranexi

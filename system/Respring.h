// Restarting SpringBoard when the settings pages ask for it.
#pragma once

namespace umbranexi {

// Asks FrontBoard's system service to exit and relaunch SpringBoard. Other
// hosts lack the service, and nothing happens there.
void respringDevice();

// Observes the respring request on the Darwin centre.
void registerRespringObserver();

}  // namespace umbranexi

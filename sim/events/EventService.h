// The event-assignment service, an outside package: lets the user assign
// device events (a shake, a double press of the home button, ...) to named
// listeners. It is installed when its library is in "/usr/lib/"; its page for
// one listener is the class EVAListenerSettingsViewController (a settings-kit
// page, in the Settings application): `setListenerName:`, then push it. Each
// event is a switch stored in "/var/mobile/Library/Preferences/" +
// kAssignmentsIdentifier + ".plist" under "LISTENER EVENT".
#pragma once

#include "sim/device/Device.h"

namespace sim::events {

inline constexpr char kLibraryPath[] = "/usr/lib/libeventassign.dylib";
inline constexpr char kAssignmentsIdentifier[] = "com.eventassign.assignments";

// Puts the service's library on the device (or takes it away); the device
// folder keeps it, so it lasts as long as the folder.
void installEventService(Device& device);
void removeEventService(Device& device);
bool eventServiceInstalled(const Device& device);

void installListenerSettings(Runtime& rt);

}  // namespace sim::events

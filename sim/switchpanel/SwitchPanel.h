// The switch panel: an outside service, running as its own process, that
// shows on/off switches in quick-access places. At launch it loads every
// switch bundle in "/Library/Switches/"; a switch is known by its bundle's
// identifier, and the bundle's principal object (one instance, kept by the
// service) answers the data-source role of common/SwitchPanel.h.
#pragma once

#include "sim/device/Device.h"

#include <optional>
#include <string>
#include <vector>

namespace sim::switchpanel {

inline constexpr char kSwitchesDirectory[] = "/Library/Switches";

// The service's process identity ("com.apple.switchpanel").
Identity identity();
bool livesIn(const Device& device, const Identity& identity);
// At launch: loads the switch bundles (see above).
void didLaunch(Process& service);

// --- inside the service process ---------------------------------------------
std::vector<std::string> switchIdentifiers();
// What the panel shows; none for an unknown switch.
std::optional<std::string> title(const std::string& identifier);
std::optional<bool> state(const std::string& identifier);
// Tells the switch to apply `on`. False for an unknown switch.
bool applyState(const std::string& identifier, bool on);

// --- from outside (tests, the command) -----------------------------------------
// The running service, launched first when it is not running.
Process& service(Device& device);
// The user flips a switch: the panel asks for its state and applies the
// opposite. False for an unknown switch.
bool flip(Device& device, const std::string& identifier);
std::optional<bool> state(Device& device, const std::string& identifier);

}  // namespace sim::switchpanel

// The outside Control Center add-on whose classes carry the prefix HSK: its
// cards, pages, buttons, sliders and compact media card. Its classes exist in
// SpringBoard only when the device has the add-on installed.
#pragma once

#include "sim/device/Device.h"

namespace sim {

inline constexpr const char* kControlCentreAddOn = "HSK";

bool livesWithControlCentreAddOn(const Device& device, const Identity& identity);

void installControlCentreAddOn(Runtime& rt);

}  // namespace sim

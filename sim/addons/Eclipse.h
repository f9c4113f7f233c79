// The outside dark-mode add-on Eclipse, as far as other software sees it: its
// library in the injection loader's folder and, in applications, the
// `eclipsed` flag it adds to every object (`eclipsed` / `setEclipsed:`).
#pragma once

#include "sim/device/Device.h"

namespace sim {

inline constexpr const char* kEclipse = "Eclipse";

bool livesWithEclipse(const Device& device, const Identity& identity);
void installEclipse(Runtime& rt);

}  // namespace sim

// The host frameworks a simulated device carries, and the processes each one
// lives in. Each framework family adds itself here in one line.
#pragma once

#include "sim/device/Device.h"

namespace sim {

void addHostFrameworks(Device& device);

}  // namespace sim

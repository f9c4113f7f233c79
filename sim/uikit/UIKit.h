// The host's QuartzCore and UIKit frameworks, installed into every process.
#pragma once

#include "sim/runtime/Runtime.h"

namespace sim {

// Colour references, layers and layer filters.
void installQuartzCore(Runtime& rt);
// Colours, images, views, controls, effects and view controllers.
void installUIKit(Runtime& rt);

}  // namespace sim

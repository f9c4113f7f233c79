// `UIKBRenderConfig`: how the system keyboard draws, light or dark. Every
// keyboard the host shows takes the default configuration.
#pragma once

#include "sim/runtime/Runtime.h"

namespace sim {

void installKeyboardRenderConfig(Runtime& rt);

}  // namespace sim

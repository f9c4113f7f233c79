// SpringBoard's press-and-hold action menus and remote alert controllers:
// present only in SpringBoard.
#pragma once

#include "sim/runtime/Runtime.h"

namespace sim {

void installActionMenus(Runtime& rt);

}  // namespace sim

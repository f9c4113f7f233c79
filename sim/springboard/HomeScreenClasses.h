// SpringBoard's home-screen classes beyond its views of SpringBoardViews.h:
// the icon-editing done button, the volume and brightness HUD, and blurred
// icon backgrounds. Lives in SpringBoard only.
#pragma once

#include "sim/runtime/Runtime.h"

namespace sim {

void installHomeScreenClasses(Runtime& rt);

}  // namespace sim

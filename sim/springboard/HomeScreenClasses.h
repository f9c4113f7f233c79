// SpringBoard's home-screen classes: the dock and its wallpaper-effect
// background, the floating dock, folder icons and opened folders, the page
// dots, the icon-editing done button, the volume and brightness HUD, and
// blurred icon backgrounds. Lives in SpringBoard only.
#pragma once

#include "sim/runtime/Runtime.h"

namespace sim {

void installHomeScreenClasses(Runtime& rt);

}  // namespace sim

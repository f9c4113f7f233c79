// SpringBoard's Control Center and launch classes: the media controls panel
// and its views, the module repository with the module metadata it builds
// from module bundles, and the UI controller that makes an application's
// launch zoom view. Lives in SpringBoard only.
#pragma once

#include "sim/runtime/Runtime.h"

namespace sim {

void installControlCentreClasses(Runtime& rt);

}  // namespace sim

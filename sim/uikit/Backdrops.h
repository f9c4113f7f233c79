// UIKit's blurred backdrops: backdrop settings and their combiner, the
// backdrop view, and the configurations visual effects hand to their views.
// Installed in every process, after the views they build on.
#pragma once

#include "sim/runtime/Runtime.h"

namespace sim {

void installBackdrops(Runtime& rt);

}  // namespace sim

// UIKit's private views of alerts and action sheets, present in every
// process: superclass and instance variables, one table row each. A class the
// process already has is left as it is.
#pragma once

#include "sim/runtime/Runtime.h"

namespace sim {

void installAlertViews(Runtime& rt);

}  // namespace sim

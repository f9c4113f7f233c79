// `UIApplication` and its shared application object: in SpringBoard the
// `SpringBoard` instance, elsewhere a plain `UIApplication` made on first use.
#pragma once

#include "sim/runtime/ClassBuilder.h"

namespace sim {

// Declares `UIApplication` unless the process already has it.
void installApplication(Runtime& rt);

// Makes `application` the current process's shared application.
void setSharedApplication(id application);

}  // namespace sim

// Blocks: callbacks handed to the host as objects, the way the platform's
// frameworks take them (an action row's tap, an alert button's handler).
// The deliverable wraps a C++ callable; the host keeps the object like any
// other (retained by whoever stores it) and runs it with `invokeBlock`.
#pragma once

#include "common/Runtime.h"

#include <functional>

namespace host {

// An autoreleased block object that runs `work` each time it is invoked.
id makeBlock(std::function<void()> work);
// Runs a block object; nothing for none.
void invokeBlock(id block);

}  // namespace host

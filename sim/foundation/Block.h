// The host's block objects (class "NSBlock"): a C++ callable inside an
// object, answering `invoke`. Created through host::makeBlock.
#pragma once

#include "sim/runtime/ClassBuilder.h"

#include <functional>

namespace sim {

struct BlockObject : Object {
    std::function<void()> work;
};

void installBlocks(Runtime& rt);

}  // namespace sim

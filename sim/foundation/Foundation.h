// The Foundation classes every process has: the root class NSObject, strings,
// numbers and arrays.
#pragma once

#include "sim/runtime/ClassBuilder.h"

#include <string>
#include <vector>

namespace sim {

struct NSStringObject : Object {
    std::string value;
};

struct NSNumberObject : Object {
    enum class Kind { Bool, Integer, Real } kind = Kind::Integer;
    double value = 0;
};

struct NSArrayObject : Object {
    std::vector<Strong> items;
};

void installFoundation(Runtime& rt);

}  // namespace sim

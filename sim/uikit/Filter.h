// CAFilter: a layer filter of a given type ("colorInvert", "multiplyColor",
// "vibrantDark", ...) with a name, an enabled flag and input values by key
// ("inputColor", "inputAmount", ...).
#pragma once

#include "sim/runtime/ClassBuilder.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

struct FilterObject : Object {
    std::string type;
    std::string name;  // the type unless renamed
    bool enabled = true;
    std::vector<std::pair<std::string, Strong>> inputs;

    id input(std::string_view key) const;
};

void installFilters(Runtime& rt);

}  // namespace sim

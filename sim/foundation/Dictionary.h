// NSDictionary and NSMutableDictionary: keys to values, a key found by
// `isEqual:` (two strings of the same text are one key), in the order the
// keys were first set. What UIKit keeps as attribute dictionaries (a label's
// default text attributes) is one of these.
#pragma once

#include "sim/runtime/ClassBuilder.h"

#include <utility>
#include <vector>

namespace sim {

struct NSDictionaryObject : Object {
    std::vector<std::pair<Strong, Strong>> entries;  // key, value
};

// An autoreleased NSDictionary of the pairs; a pair with no key or no value is left out.
id makeDictionary(const std::vector<std::pair<id, id>>& entries);

void installDictionary(Runtime& rt);

}  // namespace sim

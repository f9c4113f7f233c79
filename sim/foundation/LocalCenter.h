// The local notification centre of one process: synchronous posts, observers
// in registration order, held weakly so that a destroyed observer is skipped.
#pragma once

#include "sim/runtime/Object.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace sim {

class LocalCenter {
public:
    void observe(id observer, SEL method, const std::string& name);
    // Calls every live observer of `name` with a notification object.
    void post(const std::string& name);
    std::size_t observerCount(const std::string& name) const;

private:
    struct Entry {
        WeakRef observer;
        SEL method;
    };
    struct List {
        std::vector<Entry> entries;
        std::size_t dead = 0;  // entries found dead during posts, for compaction
        int posting = 0;       // nested posts of this name in progress
    };
    std::unordered_map<std::string, List> byName_;
};

}  // namespace sim

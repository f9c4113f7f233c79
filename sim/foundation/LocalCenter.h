// The local notification centre of one process: synchronous posts, observers
// in registration order, held weakly so that a destroyed observer is skipped.
#pragma once

#include "sim/runtime/Object.h"

#include <cstdint>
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
    // An observer's class is fixed when it is made, so the method is found
    // from the entry alone: a post to an unchanged list reads only the list.
    struct Entry {
        WeakRef observer;
        SEL method;
        Object* object;  // used only while the list is known to be alive
        Class cls;
    };
    struct List {
        std::vector<Entry> entries;
        std::uint64_t aliveAt = 0;  // observerDeaths when every entry was last known alive
        int posting = 0;            // nested posts of this name in progress
    };
    static void deliver(Class cls, SEL method, id target);

    std::unordered_map<std::string, List> byName_;
};

}  // namespace sim

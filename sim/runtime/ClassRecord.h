// Classes, metaclasses, own method lists and the per-class method cache.
#pragma once

#include "sim/runtime/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sim {
class Runtime;
}

struct Selector {
    const char* name;
};

struct MethodRecord {
    SEL name;
    IMP imp;
    std::string types;
};

namespace sim {

// How an instance variable is reached: a C++ member of the host object, or a
// generic slot in the object's extras. Objects ('@') and 64-bit integers ('q').
struct IvarRecord {
    std::string name;
    const void* key;                     // interned name, for generic slots
    Strong* (*member)(Object*);          // object members; null otherwise
    char type;                           // '@' or 'q'
    std::int64_t* (*integer)(Object*);   // integer members; null for generic slots
};

// Open-addressing cache from selector to implementation. Invalidated whole
// whenever a method is added or replaced anywhere in the runtime.
struct MethodCache {
    struct Entry {
        SEL sel = nullptr;
        IMP imp = nullptr;
        const char* types = nullptr;
    };
    std::vector<Entry> entries;  // size is a power of two, or zero
    std::size_t used = 0;

    void clear();
    void insert(SEL s, IMP imp, const char* types);
};

using Factory = Object* (*)();

inline std::size_t cacheSlot(SEL s, std::size_t mask) {
    auto bits = reinterpret_cast<std::uintptr_t>(s);
    return (bits >> 4 ^ bits >> 11) & mask;
}

}  // namespace sim

struct ClassRecord : Object {
    std::string name;
    Class super = nullptr;
    Class meta = nullptr;  // for a class: its metaclass; for a metaclass: none
    bool metaclass = false;
    bool registered = false;
    sim::Runtime* runtime = nullptr;
    std::vector<std::unique_ptr<MethodRecord>> methods;
    std::vector<sim::IvarRecord> ivars;
    sim::Factory factory = nullptr;  // inherited when none
    sim::MethodCache cache;

    MethodRecord* ownMethod(SEL s) const;
    const sim::IvarRecord* findIvar(const char* name) const;  // searches superclasses
    sim::Factory instanceFactory() const;
};

namespace sim {

// The fast path of message lookup: a probe of the class's own cache.
inline const MethodCache::Entry* cachedLookup(Class cls, SEL s) {
    const auto& entries = cls->cache.entries;
    if (entries.empty()) return nullptr;
    std::size_t mask = entries.size() - 1;
    for (std::size_t i = cacheSlot(s, mask);; i = (i + 1) & mask) {
        const auto& e = entries[i];
        if (e.sel == s) return &e;
        if (!e.sel) return nullptr;
    }
}

}  // namespace sim

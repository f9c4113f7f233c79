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
// whenever a method is added or replaced anywhere in the runtime. `table`
// always points at a power-of-two array at most half full (an empty cache is
// one free slot), so a probe needs no size checks and always ends.
struct CacheEntry {
    SEL sel = nullptr;
    IMP imp = nullptr;
    const char* types = nullptr;
};
inline constexpr CacheEntry kEmptyCache{};

struct MethodCache {
    using Entry = CacheEntry;
    const Entry* table = &kEmptyCache;
    std::size_t mask = 0;
    std::size_t used = 0;
    std::vector<Entry> storage;

    void clear();
    void insert(SEL s, IMP imp, const char* types);
};

// How instances of a host class are made and destroyed, as the C++ type the
// class was declared with.
using Factory = Object* (*)();
using Destroyer = void (*)(Object*);

// Selectors are 8-byte records laid out one after another, so the bits just
// above the alignment tell neighbours apart.
inline std::size_t cacheSlot(SEL s, std::size_t mask) { return reinterpret_cast<std::uintptr_t>(s) >> 3 & mask; }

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
    sim::Factory factory = nullptr;      // inherited when none
    sim::Destroyer destroyer = nullptr;  // set with the factory
    sim::MethodCache cache;

    MethodRecord* ownMethod(SEL s) const;
    const sim::IvarRecord* findIvar(const char* name) const;  // searches superclasses
    sim::Factory instanceFactory() const;
    sim::Destroyer instanceDestroyer() const;
};

namespace sim {

// The fast path of message lookup: a probe of the class's own cache.
inline const MethodCache::Entry* cachedLookup(Class cls, SEL s) {
    const MethodCache& cache = cls->cache;
    for (std::size_t i = cacheSlot(s, cache.mask);; i = (i + 1) & cache.mask) {
        const MethodCache::Entry& e = cache.table[i];
        if (e.sel == s) return &e;
        if (!e.sel) return nullptr;
    }
}

}  // namespace sim

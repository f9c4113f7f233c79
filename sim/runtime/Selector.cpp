// Selectors are interned once for the whole device: equal names give the same
// pointer in every process, so the method caches can compare pointers.
#include "sim/runtime/ClassRecord.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

struct SelectorTable {
    std::mutex lock;
    std::deque<std::string> names;  // stable storage for the interned names
    std::deque<Selector> selectors;
    std::unordered_map<std::string_view, const Selector*> byName;
};

SelectorTable& table() {
    static auto* t = new SelectorTable;  // lives for the whole program
    return *t;
}

// The last selectors each thread interned, by the address of the name they
// were asked by: most names are literals asked for again and again, and a hit
// costs no lock and no hash. The name is compared too, for an address reused
// by another name.
struct RecentName {
    const char* name;
    SEL selector;
};
constinit thread_local RecentName recentNames[256];

SEL intern(const char* name) {
    auto& t = table();
    std::lock_guard guard(t.lock);
    if (auto it = t.byName.find(name); it != t.byName.end()) return it->second;
    const std::string& stored = t.names.emplace_back(name);
    const Selector* s = &t.selectors.emplace_back(Selector{stored.c_str()});
    t.byName.emplace(stored, s);
    return s;
}

}  // namespace

SEL sel(const char* name) {
    RecentName& r = recentNames[(reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15u) >> 56];
    if (r.name == name && std::strcmp(name, r.selector->name) == 0) return r.selector;
    SEL s = intern(name);
    r = {name, s};
    return s;
}

const char* sel_getName(SEL s) { return s ? s->name : "<none>"; }

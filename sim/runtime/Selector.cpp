// Selectors are interned once for the whole device: equal names give the same
// pointer in every process, so the method caches can compare pointers.
#include "sim/runtime/ClassRecord.h"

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

}  // namespace

SEL sel(const char* name) {
    auto& t = table();
    std::lock_guard guard(t.lock);
    if (auto it = t.byName.find(name); it != t.byName.end()) return it->second;
    const std::string& stored = t.names.emplace_back(name);
    const Selector* s = &t.selectors.emplace_back(Selector{stored.c_str()});
    t.byName.emplace(stored, s);
    return s;
}

const char* sel_getName(SEL s) { return s ? s->name : "<none>"; }

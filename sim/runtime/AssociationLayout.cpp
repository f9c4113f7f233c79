#include "sim/runtime/AssociationLayout.h"

#include <mutex>
#include <unordered_map>

namespace sim::layout {

namespace {

// Classes of every process, so one lock; reached only when a thread's cache
// misses.
struct Layouts {
    std::mutex lock;
    std::unordered_map<Class, std::unordered_map<const void*, std::uint32_t>> byClass;
};

Layouts& layouts() {
    static auto* l = new Layouts;
    return *l;
}

}  // namespace

namespace detail {

constinit thread_local Entry cache[kCacheSize];
std::atomic<std::uint64_t> assignments{0};

std::uint32_t lookUp(Class cls, const void* key, bool assign) {
    // The counts are read first: a class going away or a position given
    // meanwhile leaves the entry stale rather than wrongly current.
    std::uint64_t epoch = host::detail::methodEpoch.load(std::memory_order_relaxed);
    std::uint64_t given = assignments.load(std::memory_order_acquire);
    std::uint32_t found = kNone;
    {
        Layouts& l = layouts();
        std::lock_guard<std::mutex> guard(l.lock);
        auto it = l.byClass.find(cls);
        if (it != l.byClass.end() || assign) {
            auto& positions = it == l.byClass.end() ? l.byClass[cls] : it->second;
            auto p = positions.find(key);
            if (p != positions.end()) {
                found = p->second;
            } else if (assign) {
                found = positions.emplace(key, static_cast<std::uint32_t>(positions.size())).first->second;
                given = assignments.fetch_add(1, std::memory_order_acq_rel) + 1;
            }
        }
    }
    entryFor(cls, key) = {cls, key, epoch, given, found};
    return found;
}

}  // namespace detail

void forget(const std::vector<Class>& classes) {
    Layouts& l = layouts();
    std::lock_guard<std::mutex> guard(l.lock);
    if (l.byClass.empty()) return;
    for (Class c : classes) l.byClass.erase(c);
}

}  // namespace sim::layout

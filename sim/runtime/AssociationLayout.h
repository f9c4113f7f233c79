// Where an object keeps its associated values: every key used with instances
// of a class gets a position of its own in that class's layout, the next free
// one at its first use, and an instance keeps the value under that key at that
// position of its list. Reading or writing a value then needs no search, and
// instances that use the same keys (the usual case: generated properties read
// on every hooked call) keep them densely. A position lasts as long as its
// class.
#pragma once

#include "common/Runtime.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim::layout {

inline constexpr std::uint32_t kNone = UINT32_MAX;

namespace detail {
// The latest positions asked for, per thread: an entry counts only while the
// method epoch is the one it was filled at, which the runtime moves whenever
// classes go away, so a class pointer reused by a later class never meets a
// position kept for the old one.
// A key without a position is kept too (most reads of a generated property
// find it unset), but counts only while no position was given anywhere since.
struct Entry {
    Class cls;
    const void* key;
    std::uint64_t epoch;
    std::uint64_t assignments;  // for a key without a position
    std::uint32_t position;
};
inline constexpr std::size_t kCacheSize = 512;
extern thread_local constinit Entry cache[kCacheSize];
// Positions given so far, in every process.
extern std::atomic<std::uint64_t> assignments;

[[gnu::always_inline]] inline Entry& entryFor(Class cls, const void* key) {
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cls) ^ reinterpret_cast<std::uintptr_t>(key));
    return cache[(bits * 0x9E3779B97F4A7C15ull) >> 55];
}

// Looks the position up in the class's layout (assigning it when asked) and
// records it in the cache.
std::uint32_t lookUp(Class cls, const void* key, bool assign);
}  // namespace detail

// The position of `key` in `cls`'s layout; with `assign`, given one when it
// has none yet. kNone when it has none.
[[gnu::always_inline]] inline std::uint32_t position(Class cls, const void* key, bool assign) {
    const detail::Entry& e = detail::entryFor(cls, key);
    if (e.cls == cls && e.key == key && e.epoch == host::detail::methodEpoch.load(std::memory_order_relaxed)) [[likely]] {
        if (e.position != kNone) return e.position;
        if (!assign && e.assignments == detail::assignments.load(std::memory_order_acquire)) return kNone;
    }
    return detail::lookUp(cls, key, assign);
}

// Forgets the layouts of classes about to go away (before the epoch moves).
void forget(const std::vector<Class>& classes);

}  // namespace sim::layout

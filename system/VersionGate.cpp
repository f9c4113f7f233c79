/*
 * Compares dotted version strings numerically, component by component, counting missing components
 * as zero. The gate lets a system version through only when it is at most 12.0.
 */
#include "system/VersionGate.h"

#include <cstdint>

namespace umbranexi {

namespace {

// The next dotted component of `v` as a number; a missing one counts as 0.
std::uint64_t takeComponent(std::string_view& v) {
    std::uint64_t n = 0;
    std::size_t i = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        std::uint64_t next = n * 10 + static_cast<std::uint64_t>(v[i] - '0');
        n = next < n ? UINT64_MAX : next;
    }
    std::size_t dot = v.find('.', i);
    // Anything after the digits, up to the next dot, is skipped, so "12b.1" reads as 12 then 1.
    // With no dot left, the rest becomes empty, which ends the comparison loop once both sides are
    // empty.
    v = dot == std::string_view::npos ? std::string_view{} : v.substr(dot + 1);
    return n;
}

}  // namespace

int compareVersions(std::string_view a, std::string_view b) {
    while (!a.empty() || !b.empty()) {
        std::uint64_t x = takeComponent(a), y = takeComponent(b);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool passesVersionGate(std::string_view systemVersion) { return compareVersions(systemVersion, "12.0") <= 0; }

}  // namespace umbranexi

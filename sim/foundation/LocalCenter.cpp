#include "sim/foundation/LocalCenter.h"

#include "common/Send.h"
#include "sim/runtime/Runtime.h"

#include <algorithm>
#include <cstring>

namespace sim {

void LocalCenter::observe(id observer, SEL method, const std::string& name) {
    if (!observer || !method) return;
    auto [it, added] = byName_.try_emplace(name);
    if (added) it->second.aliveAt = observerDeaths;
    observer->watched = true;
    it->second.entries.push_back(Entry{WeakRef(observer), method, observer, observer->isa});
}

// A message send to `target`, starting from its class as the entry keeps it.
void LocalCenter::deliver(Class cls, SEL method, id target) {
    const CacheEntry* found = cachedLookup(cls, method);
    if (!found) found = cls->runtime->resolve(cls, method);
    if (!found) {
        send<void>(target, method, static_cast<id>(nullptr));  // stops: unrecognized selector
        return;
    }
    // Observers may take the notification or no argument at all.
    const char* t = found->types;
    if (t[0] == 'v' && t[1] == '@' && t[2] == ':' && t[3] == '\0') {  // "v@:", checked on every delivery
        callImp<void>(found->imp, target, method);
        return;
    }
#ifdef UMBRANE_CHECK_SENDS
    const char* call = encoding::of<void, id>();
    if (std::strcmp(found->types, call) != 0) host::signatureMismatch(target, method, found->types, call);
#endif
    callImp<void>(found->imp, target, method, static_cast<id>(nullptr));
}

void LocalCenter::post(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    List& list = it->second;  // element references survive rehashing
    // Observers added while posting wait for the next post. The listeners of
    // this system never read the notification object, so none is passed.
    const std::size_t count = list.entries.size();
    ++list.posting;
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed each time: an observer may register others and grow the list.
        const Entry& entry = list.entries[i];
        // Once a watched object dies (here or earlier), each entry is checked.
        id target = list.aliveAt == observerDeaths ? entry.object : entry.observer.get();
        if (target) deliver(entry.cls, entry.method, target);
    }
    if (--list.posting == 0 && list.aliveAt != observerDeaths) {
        std::erase_if(list.entries, [](const Entry& e) { return e.observer.get() == nullptr; });
        list.aliveAt = observerDeaths;
    }
}

std::size_t LocalCenter::observerCount(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return 0;
    return std::count_if(it->second.entries.begin(), it->second.entries.end(),
                         [](const Entry& e) { return e.observer.get() != nullptr; });
}

}  // namespace sim

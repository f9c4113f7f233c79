#include "sim/foundation/LocalCenter.h"

#include "common/Send.h"

#include <algorithm>
#include <cstring>

namespace sim {

void LocalCenter::observe(id observer, SEL method, const std::string& name) {
    if (!observer || !method) return;
    byName_[name].entries.push_back(Entry{WeakRef(observer), method});
}

void LocalCenter::post(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    List& list = it->second;  // element references survive rehashing
    // Observers added while posting wait for the next post. The listeners of
    // this system never read the notification object, so none is passed.
    std::size_t count = list.entries.size();
    ++list.posting;
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed each time: an observer may register others and grow the list.
        id target = list.entries[i].observer.get();
        if (!target) {
            ++list.dead;
            continue;
        }
        // Observers may take the notification or no argument at all.
        SEL method = list.entries[i].method;
        const char* types = nullptr;
        IMP imp = host::msgLookup(target, method, &types);
        if (std::strcmp(types, "v@:") == 0) callImp<void>(imp, target, method);
        else send<void>(target, method, static_cast<id>(nullptr));
    }
    if (--list.posting == 0 && list.dead * 2 > list.entries.size()) {
        std::erase_if(list.entries, [](const Entry& e) { return e.observer.get() == nullptr; });
        list.dead = 0;
    }
}

std::size_t LocalCenter::observerCount(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return 0;
    return std::count_if(it->second.entries.begin(), it->second.entries.end(),
                         [](const Entry& e) { return e.observer.get() != nullptr; });
}

}  // namespace sim

/*
 * Implements Dict's lookups and edits over its insertion-ordered item vector. get returns the
 * first item whose key matches, set and fromItems keep each key once, and erase removes it.
 */
#include "common/PropertyList.h"

#include <string_view>
#include <unordered_map>

namespace plist {

const Value* Dict::get(const std::string& key) const {
    for (const auto& [k, v] : items_)
        if (k == key) return &v;
    return nullptr;
}

Value* Dict::get(const std::string& key) {
    for (auto& [k, v] : items_)
        if (k == key) return &v;
    return nullptr;
}

// A key already present is overwritten where it stands, so it keeps its original position; only a
// new key is appended.
void Dict::set(const std::string& key, Value value) {
    if (Value* v = get(key)) {
        *v = std::move(value);
        return;
    }
    items_.emplace_back(key, std::move(value));
}

Dict Dict::fromItems(Items items) {
    Dict d;
    d.items_.reserve(items.size());
    std::unordered_map<std::string_view, std::size_t> at;
    at.reserve(items.size());
    // The keys are viewed where they end up: the storage is reserved whole.
    for (auto& item : items) {
        if (auto found = at.find(item.first); found != at.end()) {
            // A repeated key overwrites the value at its first slot: items a=1, b=2, a=3 give
            // [a=3, b=2].
            d.items_[found->second].second = std::move(item.second);
            continue;
        }
        d.items_.push_back(std::move(item));
        at.emplace(d.items_.back().first, d.items_.size() - 1);
    }
    return d;
}

bool Dict::erase(const std::string& key) {
    // Stopping at the first match is enough because set and fromItems never store a key twice.
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->first != key) continue;
        items_.erase(it);
        return true;
    }
    return false;
}

}  // namespace plist

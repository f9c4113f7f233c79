#include "common/PropertyList.h"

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

void Dict::set(const std::string& key, Value value) {
    if (Value* v = get(key)) {
        *v = std::move(value);
        return;
    }
    items_.emplace_back(key, std::move(value));
}

bool Dict::erase(const std::string& key) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->first != key) continue;
        items_.erase(it);
        return true;
    }
    return false;
}

}  // namespace plist

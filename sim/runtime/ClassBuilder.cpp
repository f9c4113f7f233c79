/*
 * Backs the properties ClassBuilder declares without a C++ member: mapSetter records which getter
 * selector each generated setter belongs to, and the setters store into the object's extras under
 * that getter, where the getters look values up.
 */
#include "sim/runtime/ClassBuilder.h"

#include <cctype>
#include <unordered_map>

namespace sim {

namespace {

std::unordered_map<SEL, SEL>& setterTable() {
    static auto* table = new std::unordered_map<SEL, SEL>;
    return *table;
}

}  // namespace

// "alpha" gives "setAlpha:", s[3] being the getter's first letter; an empty getter yields an empty
// name.
std::string defaultSetterName(const std::string& getter) {
    if (getter.empty()) return {};
    std::string s = "set" + getter + ":";
    s[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[3])));
    return s;
}

void mapSetter(const std::string& setter, SEL getter) { setterTable()[sel(setter.c_str())] = getter; }

SEL getterForSetter(SEL setter) {
    auto& t = setterTable();
    auto it = t.find(setter);
    // An unmapped selector is its own key.
    return it == t.end() ? setter : it->second;
}

double* scalarSlot(id self, SEL getter, bool create) {
    auto& slots = self->ensureExtras().scalars;
    for (auto& s : slots)
        if (s.key == getter) return s.values;
    if (!create) return nullptr;
    // Four doubles fit a CGRect; a new slot starts zeroed.
    slots.push_back(ObjectExtras::Scalar{getter, {0, 0, 0, 0}});
    return slots.back().values;
}

namespace detail {

id genericObjectGet(id self, SEL cmd) {
    if (!self->extras) return nullptr;
    for (const auto& s : self->extras->slots)
        if (s.first == cmd) return s.second;
    return nullptr;
}

void genericObjectSet(id self, SEL cmd, id value) {
    SEL key = getterForSetter(cmd);
    auto& slots = self->ensureExtras().slots;
    // Retaining before releasing keeps a value set again over itself alive.
    host::retain(value);
    for (auto& s : slots) {
        if (s.first != key) continue;
        host::release(std::exchange(s.second, value));
        return;
    }
    slots.emplace_back(key, value);
}

}  // namespace detail

}  // namespace sim

#include "sim/uikit/Filter.h"

#include "sim/runtime/ProcessContext.h"
#include "sim/uikit/Support.h"

namespace sim {

id FilterObject::input(std::string_view key) const {
    for (const auto& [k, v] : inputs)
        if (k == key) return v;
    return nullptr;
}

namespace {

FilterObject* F(id self) { return as<FilterObject>(self); }

// A key's (or type's) text, read in place when it is one of the host's own
// strings: keys are set and filters made on every restyle.
const std::string& keyText(id key) {
    if (madeAs<NSStringObject>(key)) return as<NSStringObject>(key)->value;
    thread_local std::string other;
    other = stringOf(key);
    return other;
}

FilterObject* newFilter(Class cls, const std::string& type) {
    auto* f = static_cast<FilterObject*>(sim::currentContext().runtime().instantiate(cls));
    f->type = f->name = type;
    f->inputs.reserve(4);  // a filter usually has a few inputs: one allocation for them
    return f;
}

id filterWithType(id cls, SEL, id type) {
    return host::autorelease(newFilter(host::asClass(cls), keyText(type)));
}

id initWithType(id self, SEL, id type) {
    F(self)->type = F(self)->name = stringOf(type);
    return self;
}

id type(id self, SEL) { return makeString(F(self)->type); }
id name(id self, SEL) { return makeString(F(self)->name); }
void setName(id self, SEL, id name) { F(self)->name = stringOf(name); }
bool enabled(id self, SEL) { return F(self)->enabled; }
void setEnabled(id self, SEL, bool on) { F(self)->enabled = on; }

// "name" and "enabled" are the filter's own keys; any other key is an input.
void setValueForKey(id self, SEL, id value, id key) {
    std::string_view k = keyText(key);
    auto* f = F(self);
    if (k == "name") return setName(self, nullptr, value);
    if (k == "enabled") return setEnabled(self, nullptr, ns::boolValue(value));
    for (auto& [existing, v] : f->inputs) {
        if (existing != k) continue;
        v = value;
        return;
    }
    if (value) f->inputs.emplace_back(k, value);
}

id valueForKey(id self, SEL, id key) {
    std::string_view k = keyText(key);
    if (k == "name") return name(self, nullptr);
    if (k == "type") return type(self, nullptr);
    if (k == "enabled") return ns::number(F(self)->enabled);
    return F(self)->input(k);
}

// A +1 copy with the same type, name, enabled state and inputs.
id copyFilter(id self, SEL) {
    const auto* f = F(self);
    FilterObject* copy = newFilter(self->isa, f->type);
    copy->name = f->name;
    copy->enabled = f->enabled;
    copy->inputs = f->inputs;
    return copy;
}

}  // namespace

void installFilters(Runtime& rt) {
    ClassBuilder<FilterObject>(rt, "CAFilter", "NSObject")
        .classMethod("filterWithType:", &filterWithType)
        .classMethod("filterWithName:", &filterWithType)
        .method("initWithType:", &initWithType)
        .method("initWithName:", &initWithType)
        .method("type", &type)
        .method("name", &name)
        .method("setName:", &setName)
        .method("enabled", &enabled)
        .method("isEnabled", &enabled)
        .method("setEnabled:", &setEnabled)
        .method("setValue:forKey:", &setValueForKey)
        .method("valueForKey:", &valueForKey)
        .method("copy", &copyFilter)
        .method("mutableCopy", &copyFilter);
}

}  // namespace sim

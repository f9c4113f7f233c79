/*
 * Keeps dictionary entries as an ordered vector of strong key/value pairs and finds a key by a
 * linear scan, first by identity and then by isEqual:. Apart from copying, entries go in only
 * through setEntry. A missing key or value is therefore dropped, and setting an existing key
 * replaces its value in place. The constructors and makeDictionary all build through setEntry. The
 * mutable subclass adds setting and removal and overrides copy.
 */
#include "sim/foundation/Dictionary.h"

#include "common/Host.h"
#include "sim/foundation/Foundation.h"
#include "sim/runtime/ProcessContext.h"

namespace sim {

namespace {

NSDictionaryObject* dict(id self) { return static_cast<NSDictionaryObject*>(self); }

bool sameKey(id stored, id key) {
    static SEL isEqual = sel("isEqual:");
    // The pointer comparison saves a message send when the very same object is used as the key
    // again.
    return stored == key || send<bool>(stored, isEqual, key);
}

Strong* valueSlot(id self, id key) {
    if (!key) return nullptr;
    for (auto& [k, v] : dict(self)->entries)
        if (sameKey(k.get(), key)) return &v;
    return nullptr;
}

void setEntry(id self, id value, id key) {
    if (!key || !value) return;
    if (Strong* slot = valueSlot(self, key)) {
        *slot = Strong(value);
        return;
    }
    dict(self)->entries.emplace_back(Strong(key), Strong(value));
}

id emptyDictionary(Class cls) {
    Runtime& rt = sim::currentContext().runtime();
    return host::autorelease(rt.instantiate(cls));
}

id dictionaryEmpty(id cls, SEL) { return emptyDictionary(host::asClass(cls)); }
id dictionaryWithObjects(id cls, SEL, const id* values, const id* keys, NSUInteger count) {
    id d = emptyDictionary(host::asClass(cls));
    // Later duplicates of a key overwrite earlier values, and pairs with a missing key or value
    // are skipped, so the result can hold fewer than `count` entries.
    for (NSUInteger i = 0; i < count; ++i) setEntry(d, values[i], keys[i]);
    return d;
}
id dictionaryWithObjectForKey(id cls, SEL, id value, id key) {
    id d = emptyDictionary(host::asClass(cls));
    setEntry(d, value, key);
    return d;
}

id objectForKey(id self, SEL, id key) {
    Strong* slot = valueSlot(self, key);
    return slot ? slot->get() : nullptr;
}
NSUInteger dictionaryCount(id self, SEL) { return dict(self)->entries.size(); }
id allKeys(id self, SEL) {
    Runtime& rt = sim::currentContext().runtime();
    id keys = host::autorelease(rt.instantiate(rt.lookUp("NSArray")));
    // Keys come out in insertion order.
    for (auto& entry : dict(self)->entries) static_cast<NSArrayObject*>(keys)->items.push_back(entry.first);
    return keys;
}
// An immutable dictionary is its own copy.
id dictionaryCopy(id self, SEL) { return host::retain(self); }
// Returns a new NSDictionary at +1, not autoreleased, with its own list of the same key and value
// objects; later changes to the mutable original don't alter it.
id mutableDictionaryCopy(id self, SEL) {
    Runtime& rt = sim::currentContext().runtime();
    id d = rt.instantiate(rt.lookUp("NSDictionary"));
    dict(d)->entries = dict(self)->entries;
    return d;
}
void setObjectForKey(id self, SEL, id value, id key) { setEntry(self, value, key); }
void removeObjectForKey(id self, SEL, id key) {
    // Removes every matching entry; a missing key matches nothing.
    std::erase_if(dict(self)->entries, [&](const auto& entry) { return key && sameKey(entry.first.get(), key); });
}

}  // namespace

id makeDictionary(const std::vector<std::pair<id, id>>& entries) {
    id d = emptyDictionary(sim::currentContext().runtime().lookUp("NSDictionary"));
    for (const auto& [key, value] : entries) setEntry(d, value, key);
    return d;
}

void installDictionary(Runtime& rt) {
    ClassBuilder<NSDictionaryObject>(rt, "NSDictionary", "NSObject")
        .classMethod("dictionary", &dictionaryEmpty)
        .classMethod("dictionaryWithObjects:forKeys:count:", &dictionaryWithObjects)
        .classMethod("dictionaryWithObject:forKey:", &dictionaryWithObjectForKey)
        .method("objectForKey:", &objectForKey)
        .method("count", &dictionaryCount)
        .method("allKeys", &allKeys)
        .method("copy", &dictionaryCopy);
    ClassBuilder<>(rt, "NSMutableDictionary", "NSDictionary")
        .method("copy", &mutableDictionaryCopy)
        .method("setObject:forKey:", &setObjectForKey)
        .method("removeObjectForKey:", &removeObjectForKey);
}

}  // namespace sim

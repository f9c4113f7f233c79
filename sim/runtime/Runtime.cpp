/*
 * Keeps one process's classes. Records come in pairs of class and metaclass, owned by the runtime
 * and listed in all_, and become findable by name only once registered. Method lookup walks the
 * superclass chain through each class's own method list, and resolve stores the result in the
 * asking class's open-addressed cache. Adding or replacing a method bumps the shared epoch and
 * clears the cache of every class in this runtime. Instances come from the nearest factory up the
 * chain, or a plain Object, and are handed to the current process context.
 */
#include "sim/runtime/Runtime.h"

#include "sim/runtime/ProcessContext.h"

#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sim {

namespace {

std::size_t slotOf(SEL s, std::size_t mask) { return cacheSlot(s, mask); }

}  // namespace

// Returns at once on an empty table, so a flush over many untouched classes costs no stores;
// otherwise it resets each entry but keeps the capacity, table and mask.
void MethodCache::clear() {
    if (used == 0) return;
    for (auto& e : storage) e = Entry{};
    used = 0;
}

void MethodCache::insert(SEL s, IMP imp, const char* types) {
    // Keep the table at most half full so probes stay short and always end.
    if ((used + 1) * 2 > storage.size()) {
        // The first table gets 16 slots and later ones double, so the size stays a power of two
        // and mask works as the modulo. For example, with 8 stored in 16, inserting a ninth grows
        // the table to 32. Reinsertion recounts used and fills at most a quarter of the new table,
        // so it never grows again.
        std::vector<Entry> old = std::move(storage);
        storage.assign(old.empty() ? 16 : old.size() * 2, Entry{});
        table = storage.data();
        mask = storage.size() - 1;
        used = 0;
        for (const auto& e : old)
            if (e.sel) insert(e.sel, e.imp, e.types);
    }
    // Linear probing from the selector's home slot. A slot already holding the selector is
    // overwritten in place, and only a fresh empty slot raises used.
    for (std::size_t i = slotOf(s, mask);; i = (i + 1) & mask) {
        if (storage[i].sel == s || !storage[i].sel) {
            if (!storage[i].sel) ++used;
            storage[i] = Entry{s, imp, types};
            return;
        }
    }
}

}  // namespace sim

// Only this class's own list, searched linearly by selector pointer; superclasses are not
// consulted.
MethodRecord* ClassRecord::ownMethod(SEL s) const {
    for (const auto& m : methods)
        if (m->name == s) return m.get();
    return nullptr;
}

// The first match from this class upward wins, so a subclass ivar hides one of the same name
// higher up.
const sim::IvarRecord* ClassRecord::findIvar(const char* ivarName) const {
    for (const ClassRecord* c = this; c; c = c->super)
        for (const auto& iv : c->ivars)
            if (iv.name == ivarName) return &iv;
    return nullptr;
}

sim::Factory ClassRecord::instanceFactory() const {
    for (const ClassRecord* c = this; c; c = c->super)
        if (c->factory) return c->factory;
    return nullptr;
}

// Picks the class by the same test as instanceFactory (a set factory, not a set destroyer), so the
// destroyer always comes from the class whose factory is used, and it can be null.
sim::Destroyer ClassRecord::instanceDestroyer() const {
    for (const ClassRecord* c = this; c; c = c->super)
        if (c->factory) return c->destroyer;
    return nullptr;
}

namespace sim {

// Classes are going: implementations cached by class anywhere are stale.
Runtime::~Runtime() { host::detail::methodEpoch.fetch_add(1, std::memory_order_relaxed); }

Class Runtime::lookUp(std::string_view className) const {
    auto it = byName_.find(className);
    return it == byName_.end() ? nullptr : it->second;
}

// The name's address is hashed into one of the 64 recent_ slots (the top six bits of the product).
// A hit needs the same pointer and equal text. Only found classes are remembered, so a name that
// is not registered goes to byName_ every time.
Class Runtime::lookUp(const char* className) const {
    RecentLookUp& r = recent_[(reinterpret_cast<std::uintptr_t>(className) * 0x9E3779B97F4A7C15u) >> 58];
    if (r.name == className && std::strcmp(className, r.cls->name.c_str()) == 0) return r.cls;
    Class cls = lookUp(std::string_view(className));
    if (cls) r = {className, cls};
    return cls;
}

// Also refuses a name that was allocated but not yet registered, found by scanning all_ for a
// non-metaclass.
Class Runtime::allocateClass(Class superclass, const std::string& className) {
    if (byName_.count(className)) return nullptr;
    for (Class c : all_)
        if (!c->metaclass && c->name == className) return nullptr;  // created, not yet registered
    auto cls = std::make_unique<ClassRecord>();
    auto meta = std::make_unique<ClassRecord>();
    cls->name = meta->name = className;
    cls->runtime = meta->runtime = this;
    cls->super = superclass;
    meta->metaclass = true;
    // The root class's metaclass inherits from the root class itself, as in
    // the real runtime, so class objects answer instance methods of the root.
    meta->super = superclass ? superclass->meta : cls.get();
    cls->meta = meta.get();
    cls->isa = meta.get();
    // The metaclass's isa is the root metaclass. For a root class, meta->super is the class
    // itself, which is not a metaclass, so the climb stops at once and the metaclass is its own
    // isa. For a subclass of a root, the climb ends at the root's metaclass.
    Class rootMeta = meta.get();
    while (rootMeta->super && rootMeta->super->metaclass) rootMeta = rootMeta->super;
    meta->isa = rootMeta;
    Class result = cls.get();
    // owned_ keeps both records alive for the runtime's life, and all_ holds the raw pointers that
    // flushCaches walks.
    all_.push_back(cls.get());
    all_.push_back(meta.get());
    owned_.push_back(std::move(cls));
    owned_.push_back(std::move(meta));
    return result;
}

void Runtime::registerClass(Class cls) {
    if (!cls || cls->registered) return;
    cls->registered = true;
    cls->meta->registered = true;
    byName_[cls->name] = cls;
}

// An empty superName makes a root class. The superclass check runs first, so even a repeated
// definition aborts when its superclass is missing. An already registered name returns the
// existing class and ignores the factory and destroyer passed in.
Class Runtime::defineClass(const std::string& className, const std::string& superName, Factory factory,
                           Destroyer destroyer) {
    Class super = nullptr;
    if (!superName.empty()) {
        super = lookUp(superName);
        if (!super) {
            std::fprintf(stderr, "runtime: class %s needs missing superclass %s\n", className.c_str(),
                         superName.c_str());
            std::abort();
        }
    }
    Class cls = lookUp(className);
    if (cls) return cls;  // defined by an earlier framework table
    cls = allocateClass(super, className);
    cls->factory = factory;
    cls->destroyer = destroyer;
    registerClass(cls);
    return cls;
}

bool Runtime::addMethod(Class cls, SEL s, IMP imp, const char* types) {
    // Only the class's own list is checked, so an inherited selector may be overridden here. The
    // flush matters because the new method can shadow an inherited one already cached in
    // subclasses.
    if (!cls || !s || cls->ownMethod(s)) return false;
    cls->methods.push_back(std::make_unique<MethodRecord>(MethodRecord{s, imp, types ? types : ""}));
    flushCaches();
    return true;
}

// Returns the replaced implementation, or nullptr for a null method.
IMP Runtime::setImplementation(Method m, IMP imp) {
    if (!m) return nullptr;
    IMP previous = m->imp;
    m->imp = imp;
    flushCaches();
    return previous;
}

Method Runtime::lookUpMethod(Class cls, SEL s) const {
    for (Class c = cls; c; c = c->super)
        if (MethodRecord* m = c->ownMethod(s)) return m;
    return nullptr;
}

// A miss caches nothing, so each later miss walks the chain again. The cached types pointer points
// into the MethodRecord's string, which stays put because each record is held by unique_ptr.
const MethodCache::Entry* Runtime::resolve(Class cls, SEL s) {
    Method m = lookUpMethod(cls, s);
    if (!m) return nullptr;
    cls->cache.insert(s, m->imp, m->types.c_str());
    return cachedLookup(cls, s);
}

// isa is set to the requested class, not to the class that supplied the factory, so a subclass
// without a factory still gets its own isa.
id Runtime::instantiate(Class cls) {
    Factory make = cls->instanceFactory();
    Object* object = make ? make() : new Object;
    object->isa = cls;
    sim::currentContext().adopt(object);
    return object;
}

void Runtime::flushCaches() {
    host::detail::methodEpoch.fetch_add(1, std::memory_order_relaxed);
    for (Class c : all_) c->cache.clear();
}

}  // namespace sim

// The runtime operations of the host contract, over the current process's
// class table.
#include "common/Send.h"
#include "sim/runtime/ProcessContext.h"
#include "sim/runtime/Runtime.h"

#include <cstddef>
#include <algorithm>
#include <bit>
#include <utility>
#include <cstdio>
#include <type_traits>
#include <cstdlib>

// Implements the host contract's runtime calls over the current process's class table: class and
// method queries, reference counting, associated values, generated-property storage, instance
// variables and message lookup. Objects keep optional state in an ObjectExtras record made on
// first use, and destroyObject lets go of everything held there before deleting the object through
// its class's destroyer. Lookup probes the class's own method cache first and falls back to the
// runtime's resolve; fillSendCache then stores the result in a per-thread send cache stamped with
// the method epoch. Retains and releases do nothing on class objects or while the current process
// tears down.
static_assert(std::is_standard_layout_v<Object> && offsetof(Object, isa) == 0,
              "the send fast path reads an object's class from its first word");

// The weak box can outlive the object: the object's own hold is one of its refs, so the box is
// deleted here only when no WeakRef still points at it.
Object::~Object() {
    if (watched) ++sim::observerDeaths;
    if (!extras) return;
    if (sim::WeakBox* box = extras->weak) {
        box->target = nullptr;
        if (--box->refs == 0) delete box;
    }
    std::free(extras->generated);
    delete extras;
}

sim::ObjectExtras& Object::ensureExtras() {
    if (!extras) extras = new sim::ObjectExtras;
    return *extras;
}

namespace sim {

WeakRef::WeakRef(id object) {
    if (!object) return;
    auto& ex = object->ensureExtras();
    // A new box starts with one ref for the object itself and this reference adds another, so an
    // object with one weak reference has a box with refs 2.
    if (!ex.weak) ex.weak = new WeakBox{object, 1};
    box_ = ex.weak;
    ++box_->refs;
}

WeakRef::WeakRef(const WeakRef& o) : box_(o.box_) {
    if (box_) ++box_->refs;
}

WeakRef::~WeakRef() {
    if (box_ && --box_->refs == 0) delete box_;
}

// Frees an object whose last reference went away: its associated values and
// generic slots are released, weak references cleared, then it is deleted.
void destroyObject(id object) {
    // Marked first so that any release that reaches this object while its values are let go
    // returns at once instead of freeing it a second time.
    object->deallocating = true;
    if (auto* ex = object->extras) {
        if (ex->weak) ex->weak->target = nullptr;
        // The lists are moved out and the generated pointer taken before any release, so code run
        // by those releases finds the extras already empty.
        auto associated = std::move(ex->associated);
        auto slots = std::move(ex->slots);
        sim::Generated* generated = std::exchange(ex->generated, nullptr);
        for (auto& a : associated)
            if (a.policy == Association::Retain) host::release(a.value);
        for (auto& s : slots) host::release(s.second);
        if (generated) {
            // Values are packed one per set bit of valueSlots, so the popcount is exactly how many
            // to release.
            int count = std::popcount(generated->valueSlots);
            for (int i = 0; i < count; ++i) host::release(generated->values()[i]);
            std::free(generated);
        }
    }
    // Unlinked from its process's live list before the memory goes.
    if (object->owner) object->owner->forget(object);
    deleteObject(object);
}

void deleteObject(Object* object) {
    // Without a class destroyer the object is deleted as a plain Object.
    Destroyer destroy = object->isa ? object->isa->instanceDestroyer() : nullptr;
    if (destroy) destroy(object);
    else delete object;
}

}  // namespace sim

namespace {

sim::Runtime& runtime() { return sim::currentContext().runtime(); }

bool isClassObject(id o) { return o->isa && o->isa->metaclass; }

// While a process ends, its objects are freed in no particular order, so a
// reference held by one of them may name an object already gone: retains and
// releases then touch nothing.
bool processEnding() {
    sim::ProcessContext* p = sim::ProcessContext::current();
    return p && p->tearingDown();
}

// Prints the receiver as + for a class object or - for an instance, then aborts, so it never
// returns.
[[noreturn]] void unrecognized(id object, SEL s) {
    Class c = object->isa;
    std::fprintf(stderr, "runtime: %s[%s %s]: unrecognized selector sent to %s\n", isClassObject(object) ? "+" : "-",
                 c ? c->name.c_str() : "?", sel_getName(s), isClassObject(object) ? "class" : "instance");
    std::abort();
}

}  // namespace

namespace host {

Class lookUpClass(const char* name) { return name ? runtime().lookUp(name) : nullptr; }
Class metaclass(Class cls) { return cls ? cls->meta : nullptr; }
Class superclass(Class cls) { return cls ? cls->super : nullptr; }
const char* className(Class cls) { return cls ? cls->name.c_str() : ""; }
bool isMetaclass(Class cls) { return cls && cls->metaclass; }
Class classOf(id object) { return object ? object->isa : nullptr; }

bool isKindOf(id object, Class cls) {
    if (!object || !cls) return false;
    // Starts at the object's own class, so an instance of cls itself counts.
    for (Class c = object->isa; c; c = c->super)
        if (c == cls) return true;
    return false;
}

bool respondsTo(id object, SEL s) { return object && runtime().lookUpMethod(object->isa, s) != nullptr; }

std::vector<Method> ownMethods(Class cls) {
    std::vector<Method> out;
    if (!cls) return out;
    out.reserve(cls->methods.size());
    for (const auto& m : cls->methods) out.push_back(m.get());
    return out;
}

SEL methodName(Method m) { return m ? m->name : nullptr; }
IMP methodImplementation(Method m) { return m ? m->imp : nullptr; }
const char* methodTypeEncoding(Method m) { return m ? m->types.c_str() : nullptr; }
IMP setImplementation(Method m, IMP imp) { return m ? runtime().setImplementation(m, imp) : nullptr; }

bool addMethod(Class cls, SEL s, IMP imp, const char* types) {
    return cls && cls->runtime->addMethod(cls, s, imp, types);
}

// Through the class's method cache, as a message send would look it up.
IMP implementationLookup(Class cls, SEL s) {
    if (!cls) return nullptr;
    const auto* e = sim::cachedLookup(cls, s);
    // On a cache miss the runtime resolves the selector; when that also finds nothing the result
    // is null.
    if (!e) e = cls->runtime->resolve(cls, s);
    return e ? e->imp : nullptr;
}

Method methodLookup(Class cls, SEL s) { return cls ? cls->runtime->lookUpMethod(cls, s) : nullptr; }

Class createSubclass(Class super, const char* name) { return runtime().allocateClass(super, name); }
void registerClass(Class cls) {
    if (cls) cls->runtime->registerClass(cls);
}

id retain(id object) {
    if (object && !processEnding() && !isClassObject(object)) ++object->refs;
    return object;
}

void release(id object) {
    // A release is dropped for class objects, while this process or the object's owner tears down,
    // and for an object already being freed.
    if (!object || processEnding() || isClassObject(object) || object->deallocating) return;
    if (object->owner && object->owner->tearingDown()) return;
    if (--object->refs > 0) return;
    static SEL dealloc = sel("dealloc");
    // When a dealloc implementation is found it is called instead of freeing here; the root
    // class's dealloc is destroyObject.
    if (IMP imp = implementationLookup(object->isa, dealloc)) {
        object->refs = 1;  // dealloc runs on a live object
        object->deallocating = false;
        callImp<void>(imp, object, dealloc);
        return;
    }
    sim::destroyObject(object);
}

id autorelease(id object) {
    if (object && !isClassObject(object)) sim::currentContext().autorelease(object);
    return object;
}

std::size_t retainCount(id object) { return object ? object->refs : 0; }

id make(const char* name) {
    Class cls = lookUpClass(name);
    if (!cls) return nullptr;
    // The selectors are interned once, on first call. The object init returns is autoreleased, so
    // the caller does not own it; an unknown class name gives null.
    static SEL alloc = sel("alloc"), init = sel("init");
    id object = send<id>(cls, alloc);
    return autorelease(send<id>(object, init));
}

void setAssociated(id object, const void* key, id value, Association policy) {
    if (!object) return;
    auto& list = object->ensureExtras().associated;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->key != key) continue;
        // The same value under the same policy leaves the list untouched, so no retain or release
        // happens.
        if (it->value == value && it->policy == policy) return;  // already so
        // The new value is retained and the entry rewritten before the old value is released, so
        // an old value that equals or reaches the new one cannot free it early or see a
        // half-updated list.
        if (policy == Association::Retain) retain(value);
        auto old = *it;
        if (value) *it = {key, value, policy};
        else list.erase(it);
        if (old.policy == Association::Retain) release(old.value);
        return;
    }
    // Clearing a key that was never set does nothing.
    if (!value) return;
    if (policy == Association::Retain) retain(value);
    list.push_back({key, value, policy});
}

id associated(id object, const void* key) {
    if (!object || !object->extras) return nullptr;
    for (const auto& a : object->extras->associated)
        if (a.key == key) return a.value;
    return nullptr;
}

static std::uint64_t slotBit(unsigned slot) { return std::uint64_t{1} << (slot & (kGeneratedSlots - 1)); }

// The object's generated storage, or none.
static sim::Generated* generatedOf(id object) { return object && object->extras ? object->extras->generated : nullptr; }

// The storage resized for `count` values (made when missing).
static sim::Generated* resized(id object, std::size_t count) {
    // Missing storage is made by realloc from null; existing storage keeps its header and values
    // when moved. Only a new allocation gets its bits zeroed, and a failed allocation aborts.
    sim::Generated*& g = object->ensureExtras().generated;
    bool made = !g;
    auto* grown = static_cast<sim::Generated*>(std::realloc(g, sizeof(sim::Generated) + sizeof(id) * count));
    if (!grown) std::abort();
    if (made) *grown = {0, 0};
    return g = grown;
}

bool generatedFlag(id object, unsigned slot) {
    const sim::Generated* g = generatedOf(object);
    return g && (g->flags & slotBit(slot));
}

void setGeneratedFlag(id object, unsigned slot, bool value) {
    if (!object) return;
    if (sim::Generated* g = generatedOf(object)) {
        if (value) g->flags |= slotBit(slot);
        else g->flags &= ~slotBit(slot);
    } else if (value) {
        // Setting a flag on an object with no storage makes a header with room for no values.
        resized(object, 0)->flags = slotBit(slot);
    }
}

// Values are packed (an object holds few of its class chain's many), so a
// slot's place is the number of filled slots below it. That count is one
// instruction where the processor has it: x86-64 builds carry a version with
// the popcount instruction beside the plain one, chosen at load.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define UMBRANE_POPCOUNT_CLONES [[gnu::target_clones("popcnt", "default")]]
#else
#define UMBRANE_POPCOUNT_CLONES
#endif

UMBRANE_POPCOUNT_CLONES
id generatedValue(id object, unsigned slot) {
    sim::Generated* g = generatedOf(object);
    if (!g) return nullptr;
    std::uint64_t bit = slotBit(slot);
    // Example: valueSlots 0b1011 holds slots 0, 1 and 3; for slot 3, bit - 1 is 0b0111, the masked
    // bits are 0b0011, popcount 2, so the value is values[2].
    return g->valueSlots & bit ? g->values()[std::popcount(g->valueSlots & (bit - 1))] : nullptr;
}

// Values are retained; the old one is released last, once the object's
// storage is consistent again (its release may reach this object).
UMBRANE_POPCOUNT_CLONES
void setGeneratedValue(id object, unsigned slot, id value) {
    if (!object) return;
    sim::Generated* g = generatedOf(object);
    std::uint64_t bit = slotBit(slot);
    bool held = g && (g->valueSlots & bit);
    if (!held) {
        if (!value) return;
        // Example: valueSlots 0b0101 holds two values; inserting slot 1 gives at =
        // popcount(0b0001) = 1, so values[1] moves up to values[2] and the new value goes in at 1.
        auto count = static_cast<std::size_t>(g ? std::popcount(g->valueSlots) : 0);
        g = resized(object, count + 1);
        auto at = static_cast<std::size_t>(std::popcount(g->valueSlots & (bit - 1)));
        id* values = g->values();
        std::copy_backward(values + at, values + count, values + count + 1);
        values[at] = retain(value);
        g->valueSlots |= bit;
        return;
    }
    id* values = g->values();
    auto at = static_cast<std::size_t>(std::popcount(g->valueSlots & (bit - 1)));
    id old = values[at];
    // Storing the value already held does nothing.
    if (old == value) return;
    if (value) {
        values[at] = retain(value);
    } else {
        // Clearing closes the gap so values stay packed in slot order; the allocation is not
        // shrunk.
        auto count = static_cast<std::size_t>(std::popcount(g->valueSlots));
        std::copy(values + at + 1, values + count, values + at);
        g->valueSlots &= ~bit;
    }
    release(old);
}

#undef UMBRANE_POPCOUNT_CLONES

namespace {

const sim::IvarRecord* findIvar(id object, const char* name, char type) {
    if (!object || !object->isa || !name) return nullptr;
    const sim::IvarRecord* iv = object->isa->findIvar(name);
    return iv && iv->type == type ? iv : nullptr;
}

// Host members come through their accessor; otherwise the value lives in the object's integer list
// keyed by the ivar's interned name. With create false nothing is allocated and a missing entry
// gives null; with create true a missing entry is added as 0.
std::int64_t* integerSlot(id object, const sim::IvarRecord* iv, bool create) {
    if (iv->integer) return iv->integer(object);
    if (!object->extras && !create) return nullptr;
    auto& list = object->ensureExtras().integers;
    if (list)
        for (auto& s : *list)
            if (s.first == iv->key) return &s.second;
    if (!create) return nullptr;
    if (!list) list = std::make_unique<std::vector<std::pair<const void*, std::int64_t>>>();
    return &list->emplace_back(iv->key, 0).second;
}

}  // namespace

std::optional<std::int64_t> integerIvar(id object, const char* name) {
    const sim::IvarRecord* iv = findIvar(object, name, 'q');
    if (!iv) return std::nullopt;
    const std::int64_t* value = integerSlot(object, iv, false);
    // An integer ivar that exists but was never set reads as 0, while a missing or non-integer
    // ivar gives nullopt.
    return value ? *value : 0;
}

bool setIntegerIvar(id object, const char* name, std::int64_t value) {
    const sim::IvarRecord* iv = findIvar(object, name, 'q');
    if (!iv) return false;
    *integerSlot(object, iv, true) = value;
    return true;
}

bool addIvar(Class cls, const char* name, const char* type) {
    // Ivars can be added only before the class is registered, never to a metaclass, and a name
    // already used by the class or any superclass is refused.
    if (!cls || cls->registered || cls->metaclass || !name || !type || cls->findIvar(name)) return false;
    std::string t = type;
    if (t != "@" && t != "q") return false;
    // Added ivars have no member accessors, so they live in the generic slots, keyed by the
    // interned selector for their name.
    cls->ivars.push_back(sim::IvarRecord{name, sel(name), nullptr, t[0], nullptr});
    return true;
}

id ivar(id object, const char* name) {
    const sim::IvarRecord* iv = findIvar(object, name, '@');
    if (!iv) return nullptr;
    if (iv->member) return iv->member(object)->get();
    if (!object->extras) return nullptr;
    for (const auto& s : object->extras->slots)
        if (s.first == iv->key) return s.second;
    return nullptr;
}

bool setIvar(id object, const char* name, id value) {
    const sim::IvarRecord* iv = findIvar(object, name, '@');
    if (!iv) return false;
    // A host member is a Strong, whose assignment does the retain and release.
    if (iv->member) {
        *iv->member(object) = value;
        return true;
    }
    auto& slots = object->ensureExtras().slots;
    // Retained before the search so that storing the value a slot already holds keeps its count:
    // the retain comes before the release of the same object.
    retain(value);
    for (auto& s : slots) {
        if (s.first != iv->key) continue;
        release(std::exchange(s.second, value));
        return true;
    }
    // A new slot keeps the retain taken above.
    slots.emplace_back(iv->key, value);
    return true;
}

// The slow path of msgLookup, kept out of line so that the fast path needs
// no stack frame.
[[gnu::noinline]] static IMP resolveAndLookup(id object, SEL s, const char** types) {
    // Aborts through unrecognized when the runtime cannot resolve the selector, so callers always
    // get an implementation.
    Class cls = object->isa;
    const auto* e = cls->runtime->resolve(cls, s);
    if (!e) unrecognized(object, s);
    if (types) *types = e->types;
    return e->imp;
}

namespace detail {

constinit thread_local SendCacheEntry sendCache[kSendCacheSize];
std::atomic<std::uint64_t> methodEpoch{1};

IMP fillSendCache(id object, SEL s, const char** types) {
    // The epoch is read first: a change made while looking up leaves the
    // entry stale rather than wrongly current.
    std::uint64_t epoch = methodEpoch.load(std::memory_order_relaxed);
    const char* found = nullptr;
    IMP imp = msgLookup(object, s, &found);
    // The entry is picked by class and selector and whatever was there is overwritten; the types
    // are kept only in builds that check sends.
    SendCacheEntry& entry = sendCacheEntry(object->isa, s);
    entry.cls = object->isa;
    entry.selector = s;
    entry.imp = imp;
    entry.epoch = epoch;
#ifdef UMBRANE_CHECK_SENDS
    entry.types = found;
#endif
    if (types) *types = found;
    return imp;
}

}  // namespace detail

IMP msgLookup(id object, SEL s, const char** types) {
    // Reads the receiver's class directly, so object must not be null.
    const auto* e = sim::cachedLookup(object->isa, s);
    if (!e) [[unlikely]]
        return resolveAndLookup(object, s, types);
    if (types) *types = e->types;
    return e->imp;
}

void signatureMismatch(id object, SEL s, const char* methodTypes, const char* callTypes) {
    std::fprintf(stderr, "runtime: %s[%s %s] has type encoding \"%s\" but was sent as \"%s\"\n",
                 isClassObject(object) ? "+" : "-", object->isa ? object->isa->name.c_str() : "?", sel_getName(s),
                 methodTypes, callTypes);
    std::abort();
}

id asObject(Class cls) { return cls; }
// Only a class object converts; an instance or null gives null.
Class asClass(id object) { return object && isClassObject(object) ? static_cast<Class>(object) : nullptr; }

}  // namespace host

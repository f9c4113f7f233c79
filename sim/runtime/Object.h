// Objects of the substitute runtime: reference counted, owned by the process
// that created them, with associated values, generic instance variables and
// weak references kept in a side record allocated on first use.
#pragma once

#include "common/Runtime.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace sim {

class ProcessContext;
struct WeakBox;

// Generated-property storage by slot: flags as bits; values (retained)
// packed in slot order, one for each bit of `valueSlots`, right after this
// header in the same allocation.
struct Generated {
    std::uint64_t flags;
    std::uint64_t valueSlots;
    id* values() { return reinterpret_cast<id*>(this + 1); }
};

// Values the runtime keeps beside an object; most objects never need one.
struct ObjectExtras {
    struct Assoc {
        const void* key;
        id value;
        Association policy;
    };
    std::vector<Assoc> associated;
    // Generated properties, made on first use (see host::generatedValue).
    struct Generated* generated = nullptr;
    // Generic instance variables and stored properties, by interned name.
    std::vector<std::pair<const void*, id>> slots;
    // Generic scalar properties (bool, long, double, CGRect), by getter.
    struct Scalar {
        const void* key;
        double values[4];
    };
    std::vector<Scalar> scalars;
    // Generic integer instance variables, by interned name; few objects
    // have any, so the list is made on first use.
    std::unique_ptr<std::vector<std::pair<const void*, std::int64_t>>> integers;
    WeakBox* weak = nullptr;
};

}  // namespace sim

// Standard layout with the class first, as the host contract's send fast path
// reads it; destroyed through its class's destroyer, not a virtual destructor.
struct Object {
    Class isa = nullptr;
    std::uint32_t refs = 1;
    bool deallocating = false;
    bool watched = false;  // a local centre observes it (see observerDeaths)
    sim::ProcessContext* owner = nullptr;
    Object* prevLive = nullptr;  // the owner's list of live objects
    Object* nextLive = nullptr;
    sim::ObjectExtras* extras = nullptr;

    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    sim::ObjectExtras& ensureExtras();
};

namespace sim {

// How many watched objects have died so far, in any process: while it stays
// the same, a local centre knows its observers are alive without asking each.
inline std::uint64_t observerDeaths = 0;

// Deletes an object as the C++ type its class makes.
void deleteObject(Object* object);

// Cleared when its object dies; shared by every weak reference to it.
struct WeakBox {
    Object* target;
    std::uint32_t refs;
};

// A strong (retaining) reference held by C++ code: members of host objects,
// test fixtures. Releasing is skipped while a process tears down.
class Strong {
public:
    Strong() = default;
    Strong(id object) : p_(host::retain(object)) {}  // NOLINT: implicit by design
    Strong(const Strong& o) : p_(host::retain(o.p_)) {}
    Strong(Strong&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Strong& operator=(const Strong& o) { return *this = o.p_; }
    Strong& operator=(Strong&& o) noexcept {
        if (this != &o) {
            host::release(p_);
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    Strong& operator=(id object) {
        if (object != p_) {
            id old = p_;
            p_ = host::retain(object);
            host::release(old);
        }
        return *this;
    }
    ~Strong() { host::release(p_); }

    id get() const { return p_; }
    operator id() const { return p_; }  // NOLINT
    explicit operator bool() const { return p_ != nullptr; }
    // Hands over an already-retained object (+1) without retaining again.
    static Strong adopt(id object) {
        Strong s;
        s.p_ = object;
        return s;
    }

private:
    id p_ = nullptr;
};

// A zeroing weak reference.
class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(id object);
    WeakRef(const WeakRef& o);
    WeakRef(WeakRef&& o) noexcept : box_(std::exchange(o.box_, nullptr)) {}
    WeakRef& operator=(WeakRef o) noexcept {
        std::swap(box_, o.box_);
        return *this;
    }
    ~WeakRef();

    id get() const { return box_ ? box_->target : nullptr; }

private:
    WeakBox* box_ = nullptr;
};

// Frees an object whose last reference went away (the root class's dealloc).
void destroyObject(id object);

// The C++ object behind `object`, when it is of type T (checked in debug).
template <class T>
T* as(id object) {
    return static_cast<T*>(object);
}

}  // namespace sim

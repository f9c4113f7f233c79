// The object-runtime half of the host contract: the only way the deliverables
// reach classes, methods and objects of the process they are loaded into.
//
// The names and contracts follow the runtime of the real platform, so that a
// backend over a real Objective-C runtime could implement the same functions.
// Every function acts on the current process (see Host.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Object;        // an instance or a class object; opaque to the deliverables
struct ClassRecord;   // a class (or metaclass)
struct Selector;      // an interned method name
struct MethodRecord;  // one entry of a class's own method list

using id = Object*;
using Class = ClassRecord*;
using SEL = const Selector*;
using Method = MethodRecord*;
// A plain function pointer; cast back to its real type by `send` (Send.h).
using IMP = void (*)();

using CGFloat = double;
using NSInteger = long;
using NSUInteger = unsigned long;

struct CGPoint {
    CGFloat x = 0, y = 0;
    friend bool operator==(const CGPoint&, const CGPoint&) = default;
};
struct CGSize {
    CGFloat width = 0, height = 0;
    friend bool operator==(const CGSize&, const CGSize&) = default;
};
struct CGRect {
    CGPoint origin;
    CGSize size;
    friend bool operator==(const CGRect&, const CGRect&) = default;
};
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return {{x, y}, {w, h}}; }

// Associated-value policies.
enum class Association { Assign, Retain };

// Interns a selector name. Equal names give the same SEL in every process.
SEL sel(const char* name);
const char* sel_getName(SEL s);

namespace runtime_detail {
template <std::size_t N>
struct SelectorName {
    char text[N];
    consteval SelectorName(const char (&name)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = name[i];
    }
};
}  // namespace runtime_detail

// A selector named by a literal, interned on first use: `sel<"alpha">()`.
// For hot paths, where hashing the name on every call would cost more than
// the send itself.
template <runtime_detail::SelectorName Name>
SEL sel() {
    static const SEL s = sel(Name.text);
    return s;
}

namespace host {

// --- the message-send fast path ------------------------------------------
// Every object begins with its class, as on the platform. A send looks for
// its implementation in a per-thread table of recent (class, selector) pairs
// before it calls into the runtime; an entry counts only while the method
// epoch, which the runtime moves at every change to a method list or an
// implementation and whenever classes go away, is the one it was filled at.
// In release builds an entry is four words, so finding one is a shift; where
// sends are checked against the method's type encoding, it keeps that too.
IMP msgLookup(id object, SEL s, const char** types);  // see below
namespace detail {
struct SendCacheEntry {
    Class cls;
    SEL selector;
    IMP imp;
    std::uint64_t epoch;
#ifdef UMBRANE_CHECK_SENDS
    const char* types;  // the method's type encoding
#endif
};
inline constexpr std::size_t kSendCacheSize = 1024;
extern thread_local constinit SendCacheEntry sendCache[kSendCacheSize];
extern std::atomic<std::uint64_t> methodEpoch;
// Looks the implementation up through the runtime and records it in the
// entry for (object's class, s); its type encoding too, when asked.
IMP fillSendCache(id object, SEL s, const char** types);

// The class of a (non-none) object, read from its first word.
inline Class classOfObject(id object) { return *reinterpret_cast<const Class*>(object); }

// The entry where (object's class, s) is kept.
[[gnu::always_inline]] inline SendCacheEntry& sendCacheEntry(Class cls, SEL s) {
    std::uintptr_t key = (reinterpret_cast<std::uintptr_t>(cls) ^ reinterpret_cast<std::uintptr_t>(s)) >> 3;
    return sendCache[key & (kSendCacheSize - 1)];
}

// Whether `entry` holds a current implementation for (cls, s). An empty
// entry has no class, which no object has.
[[gnu::always_inline]] inline bool isCurrent(const SendCacheEntry& entry, Class cls, SEL s) {
    return entry.cls == cls && entry.selector == s && entry.epoch == methodEpoch.load(std::memory_order_relaxed);
}

// The implementation `object` has for `s` (and its type encoding, when asked).
[[gnu::always_inline]] inline IMP cachedImplementation(id object, SEL s, const char** types = nullptr) {
    Class cls = classOfObject(object);
    const SendCacheEntry& entry = sendCacheEntry(cls, s);
    if (!isCurrent(entry, cls, s)) return fillSendCache(object, s, types);
#ifdef UMBRANE_CHECK_SENDS
    if (types) *types = entry.types;
#else
    if (types) return msgLookup(object, s, types);  // the entry keeps no encoding
#endif
    return entry.imp;
}
}  // namespace detail

// --- classes -----------------------------------------------------------
Class lookUpClass(const char* name);  // none when the process lacks it
Class metaclass(Class cls);
Class superclass(Class cls);  // none at the root
const char* className(Class cls);
bool isMetaclass(Class cls);
Class classOf(id object);  // none for none
// True when `object`'s class is `cls` or a subclass of it.
bool isKindOf(id object, Class cls);
bool respondsTo(id object, SEL s);

// --- methods -----------------------------------------------------------
std::vector<Method> ownMethods(Class cls);
SEL methodName(Method m);
IMP methodImplementation(Method m);
const char* methodTypeEncoding(Method m);
IMP setImplementation(Method m, IMP imp);  // returns the previous implementation
// Refused (false) when `cls` itself already defines `s`.
bool addMethod(Class cls, SEL s, IMP imp, const char* types);
IMP implementationLookup(Class cls, SEL s);  // through the superclass chain; none if absent
Method methodLookup(Class cls, SEL s);

// --- run-time classes ----------------------------------------------------
// Creates (unregistered) or returns none when the name is taken.
Class createSubclass(Class superclass, const char* name);
void registerClass(Class cls);

// --- objects -------------------------------------------------------------
id retain(id object);
void release(id object);
id autorelease(id object);  // released when the process's current event ends
std::size_t retainCount(id object);

// Sends `alloc` then `init` through the runtime and autoreleases the result.
id make(const char* className);

void setAssociated(id object, const void* key, id value, Association policy);
id associated(id object, const void* key);

// Generated-property storage: per object, flags and retained values found by
// a slot number rather than searched for by key. The caller numbers the
// slots (below kGeneratedSlots) so that no two properties reachable from one
// class share one. (Over a real runtime these would be associated values
// under a key per slot.)
inline constexpr unsigned kGeneratedSlots = 64;
bool generatedFlag(id object, unsigned slot);
void setGeneratedFlag(id object, unsigned slot, bool value);
id generatedValue(id object, unsigned slot);
void setGeneratedValue(id object, unsigned slot, id value);

// The object stored in the named instance variable, or none.
id ivar(id object, const char* name);
bool setIvar(id object, const char* name, id value);
// The value of a 64-bit integer instance variable (a narrower read is the
// caller's conversion), or none when the object has no such variable.
std::optional<std::int64_t> integerIvar(id object, const char* name);
bool setIntegerIvar(id object, const char* name, std::int64_t value);
// Adds an instance variable to a class created at run time, before it is
// registered: type "@" (object) or "q" (64-bit integer). Refused once the
// class is registered or when the chain already has a variable of that name.
bool addIvar(Class cls, const char* name, const char* type);

// The implementation a message to `object` would run, and its type encoding.
// A message nothing answers stops the process loudly, as on the device.
IMP msgLookup(id object, SEL s, const char** types);

// Message sends whose encoding disagrees with the call end up here.
[[noreturn]] void signatureMismatch(id object, SEL s, const char* methodTypes, const char* callTypes);

}  // namespace host

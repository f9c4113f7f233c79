// Hook groups: replacing and adding methods of the host's classes, found by
// name in the current process, and calling the implementation a replacement
// displaced. A group reads like the table it implements, one row a line:
//
//   hooks::Group g;
//   g.hook<&View_layoutSubviews>("UIView", "layoutSubviews")
//    .add<&View_darkModeChanged>("UIView", "darkModeChanged:")
//    .boolProperty("UIView", "hasChangeListener");
//
// and a replacement reaches what it replaced with
//
//   void View_layoutSubviews(id self, SEL cmd) {
//       hooks::previous<&View_layoutSubviews>(self, cmd);
//       ...
//   }
//
// A class the host lacks and a selector no class in the chain defines are
// skipped silently. Hook records live in the current process.
//
// One replacement function may serve several classes only when none of them
// inherits from another: the receiver alone could not tell which level of
// the chain is running. Give each level its own function (a template with a
// distinct argument is enough); installing otherwise stops loudly.
#pragma once

#include "common/Host.h"
#include "common/Send.h"

#include <initializer_list>

namespace hooks {

// Replaces `s` on `target` itself, or adds an override to `target` with the
// type encoding of the inherited method when only a superclass defines it.
// `*slot` receives the displaced implementation (none for an added override).
// Returns whether anything was installed.
bool registerHook(Class target, SEL s, IMP replacement, IMP* slot);

// The implementation `replacement` displaced when it runs for `self`: the
// recorded previous implementation, else the saved superclass's one; none
// when neither exists.
IMP previousImplementation(IMP replacement, id self, SEL s);

template <class T>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(id, SEL, A...)> {
    using Result = R;
    static R call(IMP imp, id self, SEL s, A... args) {
        if (!imp) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return reinterpret_cast<R (*)(id, SEL, A...)>(imp)(self, s, args...);
    }
};

namespace detail {
// Recent answers of previousImplementation, per thread, by replacement,
// receiver's class and selector: one screen's views are of many classes, and
// they reach the same replacements in turn. What a replacement displaced
// depends only on those three and the methods of the process. An answer counts
// while the device-wide method epoch stands, which is sound only because the
// runtime moves that epoch at every change to a method (each hook installed is
// one, through registerHook) and whenever classes go away (so a class pointer
// that another process's runtime reuses never meets an answer kept for the old
// class).
struct PreviousEntry {
    IMP replacement;
    Class cls;
    SEL selector;
    IMP imp;
    std::uint64_t epoch;
};
inline constexpr std::size_t kPreviousCacheSize = 512;
extern thread_local constinit PreviousEntry previousCache[kPreviousCacheSize];

// Two ways per set: a screen's replacements and classes are many, and two
// that meet in one entry would otherwise take turns missing.
[[gnu::always_inline]] inline PreviousEntry* previousSet(IMP replacement, Class cls, SEL s) {
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(replacement) ^
                                           reinterpret_cast<std::uintptr_t>(cls) ^
                                           (reinterpret_cast<std::uintptr_t>(s) << 7));
    return &previousCache[((bits * 0x9E3779B97F4A7C15ull) >> 56) << 1];
}

[[gnu::always_inline]] inline bool answers(const PreviousEntry& e, IMP replacement, Class cls, SEL s) {
    return e.replacement == replacement && e.cls == cls && e.selector == s &&
           e.epoch == host::detail::methodEpoch.load(std::memory_order_relaxed);
}

// Looks the answer up and records it in its set, as the first way.
IMP fillPrevious(IMP replacement, id self, SEL s);

[[gnu::always_inline]] inline IMP cachedPrevious(IMP replacement, id self, SEL s) {
    if (!self) return previousImplementation(replacement, self, s);
    Class cls = host::detail::classOfObject(self);
    const PreviousEntry* set = previousSet(replacement, cls, s);
    if (answers(set[0], replacement, cls, s)) [[likely]]
        return set[0].imp;
    if (answers(set[1], replacement, cls, s)) return set[1].imp;
    return fillPrevious(replacement, self, s);
}
}  // namespace detail

namespace detail {
// What one replacement displaced in one process, while the method epoch
// stands: a replacement installed on one class only displaced the same
// implementation whatever the receiver, so most calls find it here in a few
// loads. Where it is installed on several classes, the answer depends on the
// receiver's class (`byReceiver`) and comes from the cache above.
struct DisplacedAnswer {
    std::uint64_t process;
    std::uint64_t epoch;
    IMP imp;
    bool byReceiver;
};
template <auto Fn>
inline constinit thread_local DisplacedAnswer displaced{};

// Finds the answer for this process and records it in `answer`.
IMP fillDisplaced(IMP replacement, id self, SEL s, DisplacedAnswer& answer);

template <auto Fn>
[[gnu::always_inline]] inline IMP displacedBy(id self, SEL s) {
    const DisplacedAnswer& a = displaced<Fn>;
    if (a.process == host::detail::currentSlots.process &&
        a.epoch == host::detail::methodEpoch.load(std::memory_order_relaxed)) [[likely]] {
        if (!a.byReceiver) return a.imp;
        return cachedPrevious(reinterpret_cast<IMP>(Fn), self, s);
    }
    return fillDisplaced(reinterpret_cast<IMP>(Fn), self, s, displaced<Fn>);
}
}  // namespace detail

// Calls what the replacement `Fn` displaced, with the same object and arguments.
template <auto Fn, class... A>
auto previous(id self, SEL s, A... args) {
    using Sig = Signature<decltype(Fn)>;
    return Sig::call(detail::displacedBy<Fn>(self, s), self, s, args...);
}

namespace detail {
// What `cls` runs for `s` when it is not in the send cache: looked up, and
// recorded there when found (an instance of `cls` would run the same).
IMP fillClassImplementation(Class cls, SEL s);

// The implementation an instance of `cls` runs for `s`, through the send cache.
inline IMP classImplementation(Class cls, SEL s) {
    if (!cls) return nullptr;
    const host::detail::SendCacheEntry& entry = host::detail::sendCacheEntry(cls, s);
    if (host::detail::isCurrent(entry, cls, s)) [[likely]]
        return entry.imp;
    return fillClassImplementation(cls, s);
}
}  // namespace detail

// Calls the implementation `cls` has for `s` (for "then the superclass's method").
template <class R = void, class... A>
R callAs(Class cls, id self, SEL s, A... args) {
    IMP imp = detail::classImplementation(cls, s);
    if (!imp || !self) {
        if constexpr (std::is_void_v<R>) return;
        else return R{};
    }
    return callImp<R>(imp, self, s, args...);
}

// Generated properties, private to the (class, property) pair and kept in a
// storage slot of the object (host::generatedFlag / generatedValue), found
// without a search: booleans as flags, objects retained. Absent reads as
// NO / none.
bool addBoolProperty(Class cls, const char* name);
bool addObjectProperty(Class cls, const char* name);

// One hook group being installed; each call acts at once, in order.
class Group {
public:
    template <auto Fn>
    Group& hook(const char* className, const char* selector) {
        return hookOn(host::lookUpClass(className), selector, reinterpret_cast<IMP>(Fn));
    }
    template <auto Fn>
    Group& hook(Class cls, const char* selector) {
        return hookOn(cls, selector, reinterpret_cast<IMP>(Fn));
    }
    template <auto Fn>
    Group& hookClassMethod(const char* className, const char* selector) {
        return hookOn(host::metaclass(host::lookUpClass(className)), selector, reinterpret_cast<IMP>(Fn));
    }
    // An added method; its type encoding comes from the function's C++ type.
    template <auto Fn>
    Group& add(const char* className, const char* selector) {
        return addOn(host::lookUpClass(className), selector, reinterpret_cast<IMP>(Fn), encoding::ofFunction(Fn));
    }
    template <auto Fn>
    Group& add(Class cls, const char* selector) {
        return addOn(cls, selector, reinterpret_cast<IMP>(Fn), encoding::ofFunction(Fn));
    }
    template <auto Fn>
    Group& addClassMethod(const char* className, const char* selector) {
        return addOn(host::metaclass(host::lookUpClass(className)), selector, reinterpret_cast<IMP>(Fn),
                     encoding::ofFunction(Fn));
    }
    Group& boolProperty(const char* className, const char* name);
    Group& objectProperty(const char* className, const char* name);
    Group& properties(const char* className, std::initializer_list<const char*> booleans,
                      std::initializer_list<const char*> objects = {});

    int hooksInstalled() const { return hooks_; }
    int methodsAdded() const { return added_; }

private:
    Group& hookOn(Class cls, const char* selector, IMP replacement);
    Group& addOn(Class cls, const char* selector, IMP imp, const char* types);
    int hooks_ = 0;
    int added_ = 0;
};

}  // namespace hooks

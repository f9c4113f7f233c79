// Typed message sends.
//
//   send<void>(view, sel("setAlpha:"), 0.5);
//   id colour = send<id>(host::lookUpClass("UIColor"), sel("whiteColor"));
//
// The method's implementation is a plain function pointer, found through the
// per-thread send cache (Runtime.h) and on a miss by the runtime; `send` casts
// it back to R(*)(id, SEL, A...). In checked builds (UMBRANE_CHECK_SENDS) a call
// whose signature disagrees with the method's type encoding stops the process
// loudly instead of calling through a wrong pointer type.
#pragma once

#include "common/Runtime.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace host {

// Class objects are objects too; these convert between the two views.
id asObject(Class cls);
Class asClass(id object);  // none when `object` is not a class object

}  // namespace host

namespace encoding {

template <class T>
constexpr bool isObjectPointer() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, std::nullptr_t>) return true;
    else if constexpr (std::is_pointer_v<U>) {
        using P = std::remove_cv_t<std::remove_pointer_t<U>>;
        return std::is_class_v<P> && !std::is_same_v<P, ClassRecord> && !std::is_same_v<P, Selector> &&
               !std::is_same_v<P, MethodRecord>;
    } else return false;
}

// The type-encoding code of one C++ type, as the runtime writes it.
template <class T>
constexpr const char* code() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<U>) return "v";
    else if constexpr (isObjectPointer<U>()) return "@";
    else if constexpr (std::is_same_v<U, Class>) return "#";
    else if constexpr (std::is_same_v<U, SEL>) return ":";
    else if constexpr (std::is_same_v<U, bool>) return "B";
    else if constexpr (std::is_same_v<U, char>) return "c";
    else if constexpr (std::is_same_v<U, int>) return "i";
    else if constexpr (std::is_same_v<U, unsigned>) return "I";
    else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, long long>) return "q";
    else if constexpr (std::is_same_v<U, unsigned long> || std::is_same_v<U, unsigned long long>) return "Q";
    else if constexpr (std::is_same_v<U, float>) return "f";
    else if constexpr (std::is_same_v<U, double>) return "d";
    else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) return "*";
    else if constexpr (std::is_same_v<U, CGRect>) return "{CGRect}";
    else if constexpr (std::is_same_v<U, CGPoint>) return "{CGPoint}";
    else if constexpr (std::is_same_v<U, CGSize>) return "{CGSize}";
    else if constexpr (std::is_pointer_v<U>) return "^v";
    else static_assert(sizeof(U) == 0, "type has no runtime encoding");
}

// The parameter type a method implementation really has for an argument of type T.
template <class T>
using Param = std::conditional_t<isObjectPointer<std::remove_cvref_t<T>>(), id, std::remove_cvref_t<T>>;

// "v@:@" for void(id, SEL, id) and so on.
template <class R, class... A>
const char* of() {
    static const std::string s = [] {
        std::string out = code<R>();
        out += "@:";
        ((out += code<A>()), ...);
        return out;
    }();
    return s.c_str();
}

// Encoding of a whole implementation function R(*)(id, SEL, A...).
template <class R, class... A>
const char* ofFunction(R (*)(id, SEL, A...)) {
    return of<R, A...>();
}

}  // namespace encoding

// Calls an implementation directly, as the runtime would.
template <class R = void, class... A>
R callImp(IMP imp, id self, SEL s, A... args) {
    using Fn = R (*)(id, SEL, encoding::Param<A>...);
    return reinterpret_cast<Fn>(imp)(self, s, args...);
}

namespace host::detail {
// A send whose implementation is not in the send cache: looked up, recorded,
// then called. Kept out of line so that the cached path needs no stack frame
// and ends in a jump to the implementation.
template <class R, class... A>
[[gnu::noinline]] R sendThroughRuntime(id self, SEL s, A... args) {
    return callImp<R>(fillSendCache(self, s, nullptr), self, s, args...);
}
}  // namespace host::detail

template <class R = void, class... A>
R send(id self, SEL s, A... args) {
    if (!self) {
        if constexpr (std::is_void_v<R>) return;
        else return R{};
    }
#ifdef UMBRANE_CHECK_SENDS
    const char* types = nullptr;
    IMP imp = host::detail::cachedImplementation(self, s, &types);
    const char* call = encoding::of<R, encoding::Param<A>...>();
    if (std::strcmp(types, call) != 0) host::signatureMismatch(self, s, types, call);
    return callImp<R>(imp, self, s, args...);
#else
    Class cls = host::detail::classOfObject(self);
    const host::detail::SendCacheEntry& entry = host::detail::sendCacheEntry(cls, s);
    if (host::detail::isCurrent(entry, cls, s)) [[likely]]
        return callImp<R>(entry.imp, self, s, args...);
    return host::detail::sendThroughRuntime<R, encoding::Param<A>...>(self, s, args...);
#endif
}

template <class R = void, class... A>
R send(id self, const char* name, A... args) {
    return send<R>(self, sel(name), args...);
}

template <class R = void, class... A>
R send(Class cls, SEL s, A... args) {
    return send<R>(host::asObject(cls), s, args...);
}

template <class R = void, class... A>
R send(Class cls, const char* name, A... args) {
    return send<R>(host::asObject(cls), sel(name), args...);
}

// Declares a host class compactly, one line a method, ivar or property:
//
//   sim::ClassBuilder<View>(rt, "UIView", "UIResponder")
//       .method("layoutSubviews", &View::layoutSubviews)
//       .property<&View::alpha>("alpha", "setAlpha:")
//       .ivar<&View::layer>("_layer");
//
//   sim::ClassBuilder<>(rt, "SBDockView", "UIView").ivar("_backgroundView").objectProperty("backgroundView");
//
// Encodings are derived from the C++ function types, so a declaration cannot
// disagree with its implementation. Instances are created with `new Self`;
// a class declared with the default Self inherits its superclass's factory.
#pragma once

#include "common/Send.h"
#include "sim/runtime/Runtime.h"

#include <string>

namespace sim {

// Generic scalar storage for properties declared without a C++ member.
double* scalarSlot(id self, SEL getter, bool create);
// The getter a generated setter stores into ("setFoo:" -> "foo").
SEL getterForSetter(SEL setter);
void mapSetter(const std::string& setter, SEL getter);
std::string defaultSetterName(const std::string& getter);

namespace detail {

template <class T>
struct Member;
template <class C, class T>
struct Member<T C::*> {
    using Owner = C;
    using Type = T;
};

template <auto M>
struct MemberAccess {
    using Owner = typename Member<decltype(M)>::Owner;
    using Type = typename Member<decltype(M)>::Type;
    static constexpr bool isObject = std::is_same_v<Type, Strong>;
    using Value = std::conditional_t<isObject, id, Type>;

    static Value get(id self, SEL) {
        if constexpr (isObject) return (static_cast<Owner*>(self)->*M).get();
        else return static_cast<Owner*>(self)->*M;
    }
    static void set(id self, SEL, Value v) { static_cast<Owner*>(self)->*M = v; }
    static Strong* ivar(Object* self) {
        if constexpr (isObject) return &(static_cast<Owner*>(self)->*M);
        else return nullptr;
    }
    static std::int64_t* integer(Object* self) {
        if constexpr (std::is_same_v<Type, std::int64_t>) return &(static_cast<Owner*>(self)->*M);
        else return nullptr;
    }
};

template <class T>
struct GenericScalar {
    static T get(id self, SEL cmd) {
        double* d = scalarSlot(self, cmd, false);
        if constexpr (std::is_same_v<T, CGRect>) return d ? CGRect{{d[0], d[1]}, {d[2], d[3]}} : CGRect{};
        else return d ? static_cast<T>(d[0]) : T{};
    }
    static void set(id self, SEL cmd, T v) {
        double* d = scalarSlot(self, getterForSetter(cmd), true);
        if constexpr (std::is_same_v<T, CGRect>) {
            d[0] = v.origin.x, d[1] = v.origin.y, d[2] = v.size.width, d[3] = v.size.height;
        } else d[0] = static_cast<double>(v);
    }
};

id genericObjectGet(id self, SEL cmd);
void genericObjectSet(id self, SEL cmd, id value);

}  // namespace detail

// How ClassBuilder<Self> makes and frees instances. The factory also tells a
// host object's C++ type from its class, without looking a class up by name.
template <class Self>
Object* makeInstance() {
    return new Self;
}
template <class Self>
void destroyInstance(Object* o) {
    delete static_cast<Self*>(o);
}

// Whether `object` is an instance of a class declared with ClassBuilder<Self>,
// or of a subclass of one.
template <class Self>
bool madeAs(id object) {
    return object && object->isa->instanceFactory() == &makeInstance<Self>;
}

template <class Self = Object>
class ClassBuilder {
public:
    ClassBuilder(Runtime& rt, const char* name, const char* superName) : rt_(rt) {
        Factory make = nullptr;
        Destroyer destroy = nullptr;
        if constexpr (!std::is_same_v<Self, Object>) {
            make = &makeInstance<Self>;
            destroy = &destroyInstance<Self>;
        }
        cls_ = rt.defineClass(name, superName ? superName : "", make, destroy);
    }

    Class cls() const { return cls_; }

    template <class R, class... A>
    ClassBuilder& method(const char* name, R (*fn)(id, SEL, A...)) {
        rt_.addMethod(cls_, sel(name), reinterpret_cast<IMP>(fn), encoding::ofFunction(fn));
        return *this;
    }

    template <class R, class... A>
    ClassBuilder& classMethod(const char* name, R (*fn)(id, SEL, A...)) {
        rt_.addMethod(cls_->meta, sel(name), reinterpret_cast<IMP>(fn), encoding::ofFunction(fn));
        return *this;
    }

    // An instance variable backed by a member of Self: a `Strong` (object) or
    // a `std::int64_t` (integer, read through host::integerIvar).
    template <auto M>
    ClassBuilder& ivar(const char* name) {
        using A = detail::MemberAccess<M>;
        static_assert(A::isObject || std::is_same_v<typename A::Type, std::int64_t>,
                      "instance variables are objects (Strong) or 64-bit integers");
        if constexpr (A::isObject) cls_->ivars.push_back(IvarRecord{name, sel(name), &A::ivar, '@', nullptr});
        else cls_->ivars.push_back(IvarRecord{name, sel(name), nullptr, 'q', &A::integer});
        return *this;
    }

    // An instance variable kept in the object's generic storage.
    ClassBuilder& ivar(const char* name) {
        cls_->ivars.push_back(IvarRecord{name, sel(name), nullptr, '@', nullptr});
        return *this;
    }

    // A property backed by a member of Self (Strong members are object properties).
    template <auto M>
    ClassBuilder& property(const char* getter, const char* setter = nullptr) {
        using A = detail::MemberAccess<M>;
        method(getter, &A::get);
        std::string s = setter ? setter : defaultSetterName(getter);
        if (!s.empty()) method(s.c_str(), &A::set);
        return *this;
    }

    // A read-only property backed by a member of Self.
    template <auto M>
    ClassBuilder& readonly(const char* getter) {
        method(getter, &detail::MemberAccess<M>::get);
        return *this;
    }

    // A stored object property without a C++ member ("backgroundView" /
    // "setBackgroundView:"). With `ivarName`, the value is also the ivar.
    ClassBuilder& objectProperty(const char* getter, const char* ivarName = nullptr) {
        std::string setter = defaultSetterName(getter);
        mapSetter(setter, sel(getter));
        method(getter, &detail::genericObjectGet);
        method(setter.c_str(), &detail::genericObjectSet);
        cls_->ivars.push_back(
            IvarRecord{ivarName ? ivarName : std::string("_") + getter, sel(getter), nullptr, '@', nullptr});
        return *this;
    }

    // A stored scalar property without a C++ member: bool, long, double or CGRect.
    template <class T>
    ClassBuilder& scalarProperty(const char* getter, const char* setterName = nullptr) {
        std::string setter = setterName ? setterName : defaultSetterName(getter);
        mapSetter(setter, sel(getter));
        method(getter, &detail::GenericScalar<T>::get);
        method(setter.c_str(), &detail::GenericScalar<T>::set);
        return *this;
    }

private:
    Runtime& rt_;
    Class cls_;
};

}  // namespace sim

/*
 * Turns PrivateClass records into runtime classes: a ClassBuilder on the named superclass gets one
 * stored property per listed name, then each listed instance variable it does not have yet. The
 * span and initializer-list overloads only forward to the single-record declare, so a class the
 * runtime can already look up is returned untouched.
 */
#include "sim/uikit/PrivateClasses.h"

#include "sim/runtime/ClassBuilder.h"

#include <algorithm>
#include <string>

namespace sim {

Class declare(Runtime& rt, const PrivateClass& c) {
    if (Class existing = rt.lookUp(c.name)) return existing;
    ClassBuilder<> b(rt, c.name, c.superclass);
    for (const char* p : c.objects) b.objectProperty(p);
    for (const char* p : c.bools) b.scalarProperty<bool>(p);
    for (const char* p : c.doubles) b.scalarProperty<double>(p);
    for (const char* p : c.integers) b.scalarProperty<long>(p);
    // True for "_x" when "x" is also an object property, since that property already stands for
    // the same variable; "_backdropView" beside "backdropView" is skipped.
    auto synthesised = [&](const char* ivar) {
        return ivar[0] == '_' && std::any_of(c.objects.begin(), c.objects.end(),
                                             [&](const char* p) { return std::string(p) == ivar + 1; });
    };
    for (const char* v : c.ivars)
        if (!synthesised(v) && !b.cls()->findIvar(v)) b.ivar(v);
    for (const char* v : c.integerIvars)
        if (!b.cls()->findIvar(v)) b.cls()->ivars.push_back(IvarRecord{v, sel(v), nullptr, 'q', nullptr});
    return b.cls();
}

void declare(Runtime& rt, std::span<const PrivateClass> table) {
    for (const auto& c : table) declare(rt, c);
}

Class declare(Runtime& rt, const char* name, const char* superclass, std::initializer_list<const char*> ivars,
              std::initializer_list<const char*> objects) {
    return declare(rt, PrivateClass{name, superclass, ivars, objects});
}

}  // namespace sim

// Reaching a host object's sub-views by property name, where a missing
// property or object skips the step that needs it.
#pragma once

#include "common/Host.h"
#include "common/Send.h"

#include <initializer_list>

namespace umbranexi::controlcentre {

// The object at the end of a chain of getters ("headerView", "artworkView"),
// or none as soon as a link is missing.
inline id follow(id object, std::initializer_list<const char*> getters) {
    for (const char* getter : getters) {
        SEL s = sel(getter);
        if (!object || !host::respondsTo(object, s)) return nullptr;
        object = send<id>(object, s);
    }
    return object;
}

}  // namespace umbranexi::controlcentre

// Small tools the UIKit and QuartzCore classes share: creating objects through
// the runtime, calling a superclass's implementation, and building Foundation
// values straight from C++ state.
#pragma once

#include "common/Foundation.h"
#include "sim/foundation/Foundation.h"
#include "sim/runtime/ClassBuilder.h"

#include <string>
#include <vector>

namespace sim {

// `[[cls alloc] init]`, +1, through message sends so that replaced
// initialisers run. None when the process lacks the class.
id allocInit(const char* className);

// Calls the implementation `ownClass`'s superclass has for `s` (a `super`
// call), looked up now so replaced implementations take part.
template <class R = void, class... A>
R superSend(const char* ownClass, id self, SEL s, A... args) {
    Class own = host::lookUpClass(ownClass);
    IMP imp = host::implementationLookup(host::superclass(own), s);
    if (!imp) {
        if constexpr (std::is_void_v<R>) return;
        else return R{};
    }
    return callImp<R>(imp, self, s, args...);
}

// An autoreleased NSArray holding `items`.
id makeArray(const std::vector<Strong>& items);
// The items of an NSArray (empty for none) as retained references.
std::vector<Strong> arrayItems(id array);
// An autoreleased NSString.
id makeString(const std::string& text);
// The text of an NSString; "" for none.
std::string stringOf(id string);

}  // namespace sim

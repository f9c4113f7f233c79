/*
 * Implements the shared helpers through message sends and lookups in the current process context's
 * runtime.
 */
#include "sim/uikit/Support.h"

#include "sim/runtime/ProcessContext.h"

namespace sim {

id allocInit(const char* className) {
    Class cls = host::lookUpClass(className);
    if (!cls) return nullptr;
    static SEL alloc = sel("alloc"), init = sel("init");
    return send<id>(send<id>(cls, alloc), init);
}

id makeArray(const std::vector<Strong>& items) {
    Runtime& rt = sim::currentContext().runtime();
    // The array is instantiated straight from the runtime with its items vector copied in, without
    // any initialiser being sent, then autoreleased.
    auto* array = static_cast<NSArrayObject*>(rt.instantiate(rt.lookUp("NSArray")));
    array->items = items;
    return host::autorelease(array);
}

std::vector<Strong> arrayItems(id array) {
    std::vector<Strong> out;
    // Each item is wrapped in a Strong, so the returned vector holds its own references.
    for (id item : ns::items(array)) out.emplace_back(item);
    return out;
}

id makeString(const std::string& text) {
    return send<id>(host::lookUpClass("NSString"), sel("stringWithUTF8String:"), text.c_str());
}

std::string stringOf(id string) { return ns::utf8(string); }

}  // namespace sim

/*
 * Wraps Foundation strings, numbers and arrays in message sends. Class lookups and selectors are
 * found once and kept, and the YES and NO numbers are kept in per-process state, since restyling
 * makes these values often. Conversions back to C++ return empty values for a none object.
 */
#include "common/Foundation.h"

#include "common/Host.h"

namespace ns {

namespace {
// Strings, numbers and arrays are made on every restyling: their classes are
// found once per process.
Class stringClass() { return host::classNamed<"NSString">(); }
Class numberClass() { return host::classNamed<"NSNumber">(); }
Class mutableArrayClass() { return host::classNamed<"NSMutableArray">(); }

// The shared boolean numbers, alive as long as the process.
struct BooleanNumbers : host::SlotBase {
    id yes = nullptr, no = nullptr;
};
}  // namespace

id string(std::string_view text) {
    std::string s(text);
    // The view is copied into a std::string because stringWithUTF8String: needs a NUL-terminated
    // buffer, which a string_view need not end in.
    return send<id>(stringClass(), sel<"stringWithUTF8String:">(), s.c_str());
}

std::string utf8(id object) {
    if (!object) return {};
    const char* s = send<const char*>(object, sel<"UTF8String">());
    return s ? s : "";
}

id stringWithBytes(std::string_view text) {
    // 4 is Foundation's constant for UTF-8.
    constexpr NSUInteger kUTF8 = 4;
    id made = send<id>(stringClass(), sel<"alloc">());
    // initWithBytes:length: takes the length explicitly, so embedded NUL characters reach the
    // string; alloc plus init is balanced by the autorelease.
    return host::autorelease(send<id>(made, sel<"initWithBytes:length:encoding:">(), static_cast<const void*>(text.data()),
                                      static_cast<NSUInteger>(text.size()), kUTF8));
}

std::string utf8Bytes(id object) {
    constexpr NSUInteger kUTF8 = 4;
    if (!object) return {};
    const char* s = send<const char*>(object, sel<"UTF8String">());
    if (!s) return {};
    // The byte length comes from the string, not from strlen, so NUL characters inside it are
    // kept.
    return std::string(s, send<NSUInteger>(object, sel<"lengthOfBytesUsingEncoding:">(), kUTF8));
}

// Generated flags are set on every switch: the two boolean numbers are asked for once.
id number(bool value) {
    BooleanNumbers& numbers = host::processState<BooleanNumbers>();
    id& shared = value ? numbers.yes : numbers.no;
    // Found once per value and then reused, so each later call skips the send.
    if (!shared) shared = send<id>(numberClass(), sel<"numberWithBool:">(), value);
    return shared;
}
id numberWithDouble(double value) {
    return send<id>(numberClass(), sel<"numberWithDouble:">(), value);
}
id numberWithInteger(long value) {
    return send<id>(numberClass(), sel<"numberWithInteger:">(), value);
}

// Generated boolean properties read through these on every call.
bool boolValue(id object) {
    static SEL s = sel<"boolValue">();
    return send<bool>(object, s);
}
double doubleValue(id object) {
    static SEL s = sel<"doubleValue">();
    return send<double>(object, s);
}

namespace {
id arrayOf(const id* items, std::size_t n) {
    // The pointer goes through const void* to fit the variadic send; the array copies the n
    // objects it points at.
    return send<id>(host::classNamed<"NSArray">(), sel<"arrayWithObjects:count:">(), static_cast<const void*>(items),
                    static_cast<NSUInteger>(n));
}
}  // namespace

id array(const std::vector<id>& list) { return arrayOf(list.data(), list.size()); }
id array(std::initializer_list<id> list) { return arrayOf(list.begin(), list.size()); }

id mutableArray(const std::vector<id>& list) {
    id a = send<id>(mutableArrayClass(), sel<"array">());
    static SEL add = sel<"addObject:">();
    // Items are appended in order, one addObject: each.
    for (id item : list) send<void>(a, add, item);
    return a;
}

std::vector<id> items(id array) {
    std::vector<id> out;
    if (!array) return out;
    static SEL countSel = sel<"count">(), at = sel<"objectAtIndex:">();
    auto n = send<NSUInteger>(array, countSel);
    out.reserve(n);
    // Each object is fetched by index after the count is read once; the vector holds the pointers
    // as the array gives them.
    for (NSUInteger i = 0; i < n; ++i) out.push_back(send<id>(array, at, i));
    return out;
}

std::size_t count(id array) { return send<NSUInteger>(array, sel<"count">()); }

std::string classNameOf(id object) { return object ? host::className(host::classOf(object)) : ""; }

bool classNameContains(id object, std::string_view part) {
    // A substring test, so a part matches anywhere in the class name; none gives false.
    return object && std::string_view(host::className(host::classOf(object))).find(part) != std::string_view::npos;
}

bool isKindOf(id object, const char* className) {
    Class cls = host::lookUpClass(className);
    // A class the process lacks makes every object fail the test rather than sending to nil.
    return cls && host::isKindOf(object, cls);
}

}  // namespace ns

/*
 * Gives a Runtime its root class NSObject and its string, number and array classes. Each method is
 * a free function that takes the receiver and selector, and installFoundation binds it to a
 * selector name through ClassBuilder. Strings keep UTF-8 bytes in a std::string, numbers keep a
 * double with a kind tag, and arrays keep a vector of Strong references. Factory methods build
 * objects through the current process context's runtime and return them autoreleased, while copy
 * and mutableCopy return a reference the caller owns. The helpers look NSString, NSNumber and
 * NSArray up by name, so the runtime needs installFoundation first.
 */
#include "sim/foundation/Foundation.h"

#include "common/Host.h"
#include "sim/runtime/ProcessContext.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace sim {

namespace {

// --- NSObject ------------------------------------------------------------

id allocObject(id self, SEL) { return sim::currentContext().runtime().instantiate(host::asClass(self)); }
// Sends init instead of calling initObject, so a subclass's own init runs on the fresh instance.
id newObject(id self, SEL) {
    static SEL init = sel("init");
    return send<id>(allocObject(self, nullptr), init);
}
id initObject(id self, SEL) { return self; }
void deallocObject(id self, SEL) { destroyObject(self); }
id retainObject(id self, SEL) { return host::retain(self); }
void releaseObject(id self, SEL) { host::release(self); }
id autoreleaseObject(id self, SEL) { return host::autorelease(self); }
id classOfObject(id self, SEL) { return host::asClass(self) ? self : host::asObject(self->isa); }
// For a class this is its super; for an instance it is the super of its class, so both answer the
// same superclass.
id superclassOfObject(id self, SEL) {
    Class c = host::asClass(self);
    return host::asObject(c ? c->super : self->isa->super);
}
bool isKindOfClass(id self, SEL, id cls) { return host::isKindOf(self, host::asClass(cls)); }
bool isMemberOfClass(id self, SEL, id cls) { return self->isa == host::asClass(cls); }
bool respondsToSelector(id self, SEL, SEL s) { return host::respondsTo(self, s); }
bool instancesRespond(id self, SEL, SEL s) { return host::implementationLookup(host::asClass(self), s) != nullptr; }
bool isEqualObject(id self, SEL, id other) { return self == other; }
// An identity hash that matches isEqualObject's pointer comparison; the shift drops the low four
// address bits, so objects 16 bytes apart get consecutive hashes.
NSUInteger hashObject(id self, SEL) { return reinterpret_cast<std::uintptr_t>(self) >> 4; }
// Copying at the root makes no new object: the same one comes back with one more retain, which the
// caller owns.
id copyObject(id self, SEL) { return host::retain(self); }

// The string is made in the current process's runtime and autoreleased, so a caller that keeps it
// must retain it.
id makeString(const std::string& s) {
    auto* str = static_cast<NSStringObject*>(
        sim::currentContext().runtime().instantiate(sim::currentContext().runtime().lookUp("NSString")));
    str->value = s;
    return host::autorelease(str);
}

// Gives only the class name, such as "<NSObject>"; NSString and NSNumber register their own
// description.
id describeObject(id self, SEL) { return makeString("<" + self->isa->name + ">"); }

// Key-value coding, enough for stored properties: the getter named like the
// key, else the ivar "_key", else the ivar named exactly like the key ("_cachedDefaultAttributes"
// finds its ivar). A key nothing answers reads as none.
id valueForKey(id self, SEL, id key) {
    if (!key) return nullptr;
    std::string k = static_cast<NSStringObject*>(key)->value;
    SEL getter = sel(k.c_str());
    // Only a getter encoded "@@:" (an object result and no arguments) is sent; a same-named method
    // returning a scalar is passed over and the ivars are tried instead.
    if (Method m = host::methodLookup(self->isa, getter); m && m->types == "@@:") return send<id>(self, getter);
    if (id value = host::ivar(self, ("_" + k).c_str())) return value;
    return host::ivar(self, k.c_str());
}

// Mirrors valueForKey: the setter named by defaultSetterName(k) is sent only when it is encoded
// "v@:@"; otherwise the value goes straight into the "_key" ivar, never into the plainly named
// one.
void setValueForKey(id self, SEL, id value, id key) {
    std::string k = static_cast<NSStringObject*>(key)->value;
    SEL setter = sel(defaultSetterName(k).c_str());
    if (Method m = host::methodLookup(self->isa, setter); m && m->types == "v@:@") {
        send<void>(self, setter, value);
        return;
    }
    host::setIvar(self, ("_" + k).c_str(), value);
}

// --- NSString ----------------------------------------------------------------

NSStringObject* str(id self) { return static_cast<NSStringObject*>(self); }
// A null C string gives an empty string instead of being read.
id stringWithUTF8(id, SEL, const char* s) { return makeString(s ? s : ""); }
id stringWithString(id, SEL, id other) { return makeString(other ? str(other)->value : ""); }
const char* utf8String(id self, SEL) { return str(self)->value.c_str(); }
// Counts the bytes of the UTF-8 value, so "é" has length 2.
NSUInteger stringLength(id self, SEL) { return str(self)->value.size(); }
// Strings are held as UTF-8, so these read and make every byte, NUL
// characters included, where UTF8String stops at the first NUL.
NSUInteger stringBytesLength(id self, SEL, NSUInteger) { return str(self)->value.size(); }
id stringInitWithBytes(id self, SEL, const void* bytes, NSUInteger length, NSUInteger) {
    // A null byte pointer gives an empty string whatever length says; the encoding argument is not
    // used.
    str(self)->value.assign(static_cast<const char*>(bytes), bytes ? length : 0);
    return self;
}
bool stringEquals(id self, SEL, id other) {
    // Equal only to another NSString or subclass instance with identical bytes; stringHash hashes
    // the same bytes, so equal strings hash alike.
    return other && host::isKindOf(other, self->isa->runtime->lookUp("NSString")) && str(other)->value == str(self)->value;
}
NSUInteger stringHash(id self, SEL) { return std::hash<std::string>{}(str(self)->value); }
// As the platform reads strings: leading whitespace, then a number or Y/T.
bool stringBool(id self, SEL) {
    // Example: "  -007" skips the spaces, the sign and the zeros and stops at '7', so it reads
    // true; "0", "-0" and "No" read false.
    const char* s = str(self)->value.c_str();
    while (*s == ' ' || *s == '\t' || *s == '\n') ++s;
    if (*s == '+' || *s == '-') ++s;
    while (*s == '0') ++s;
    char c = *s;
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}
// strtod and strtol read the leading number and give 0 when the text starts with none, so "abc" is
// 0 and "12px" is 12.
double stringDouble(id self, SEL) { return std::strtod(str(self)->value.c_str(), nullptr); }
float stringFloat(id self, SEL) { return std::strtof(str(self)->value.c_str(), nullptr); }
NSInteger stringInteger(id self, SEL) { return std::strtol(str(self)->value.c_str(), nullptr, 10); }
int stringInt(id self, SEL) { return static_cast<int>(std::strtol(str(self)->value.c_str(), nullptr, 10)); }
id stringDescription(id self, SEL) { return self; }

// --- NSNumber ------------------------------------------------------------------

NSNumberObject* num(id self) { return static_cast<NSNumberObject*>(self); }
id makeNumber(NSNumberObject::Kind kind, double v) {
    Runtime& rt = sim::currentContext().runtime();
    auto* n = static_cast<NSNumberObject*>(rt.instantiate(rt.lookUp("NSNumber")));
    n->kind = kind;
    n->value = v;
    return host::autorelease(n);
}
// The two boolean numbers are shared objects that live as long as the
// process, so they can be stored unretained (assign) like constants.
struct BooleanNumbers : host::SlotBase {
    Strong yes, no;
};
id numberWithBool(id, SEL, bool b) {
    // There is one slot per process for each value, filled on the first request; later calls
    // return that same object with no new retain or autorelease.
    auto& shared = host::processState<BooleanNumbers>();
    Strong& slot = b ? shared.yes : shared.no;
    if (!slot) slot = makeNumber(NSNumberObject::Kind::Bool, b ? 1 : 0);
    return slot;
}
// Held as a double, so an integer whose magnitude passes 2^53 comes back rounded.
id numberWithInteger(id, SEL, NSInteger i) { return makeNumber(NSNumberObject::Kind::Integer, static_cast<double>(i)); }
id numberWithInt(id, SEL, int i) { return makeNumber(NSNumberObject::Kind::Integer, i); }
id numberWithDouble(id, SEL, double d) { return makeNumber(NSNumberObject::Kind::Real, d); }
id numberWithFloat(id, SEL, float f) { return makeNumber(NSNumberObject::Kind::Real, f); }
bool numberBool(id self, SEL) { return num(self)->value != 0; }
double numberDouble(id self, SEL) { return num(self)->value; }
float numberFloat(id self, SEL) { return static_cast<float>(num(self)->value); }
NSInteger numberInteger(id self, SEL) { return static_cast<NSInteger>(num(self)->value); }
int numberInt(id self, SEL) { return static_cast<int>(num(self)->value); }
// Compares values alone, not kinds, so numberWithBool:YES equals numberWithInt:1.
bool numberEquals(id self, SEL, id other) {
    return other && host::isKindOf(other, self->isa->runtime->lookUp("NSNumber")) && num(other)->value == num(self)->value;
}
// Bools, integers and whole reals print with no fraction (3.0 prints "3"); other reals use
// std::to_string's six decimals, so 2.5 prints "2.500000".
id numberDescription(id self, SEL) {
    const auto* n = num(self);
    if (n->kind != NSNumberObject::Kind::Real || n->value == std::floor(n->value))
        return makeString(std::to_string(static_cast<long long>(n->value)));
    return makeString(std::to_string(n->value));
}

// --- NSArray -------------------------------------------------------------------

NSArrayObject* arr(id self) { return static_cast<NSArrayObject*>(self); }
// Instantiates the receiving class itself, so these factories sent to NSMutableArray give a
// mutable array.
id makeArray(id cls) {
    Runtime& rt = sim::currentContext().runtime();
    return host::autorelease(rt.instantiate(host::asClass(cls)));
}
id arrayEmpty(id cls, SEL) { return makeArray(cls); }
id arrayWithObject(id cls, SEL, id o) {
    id a = makeArray(cls);
    // A nil object is skipped, which leaves an empty array.
    if (o) arr(a)->items.emplace_back(o);
    return a;
}
id arrayWithObjects(id cls, SEL, const id* objects, NSUInteger count) {
    id a = makeArray(cls);
    auto& items = arr(a)->items;
    items.reserve(count);
    for (NSUInteger i = 0; i < count; ++i)
        if (objects[i]) items.emplace_back(objects[i]);
    return a;
}
id arrayWithArray(id cls, SEL, id other) {
    id a = makeArray(cls);
    // Takes the same element objects as `other`; a nil `other` gives an empty array.
    if (other) arr(a)->items = arr(other)->items;
    return a;
}
NSUInteger arrayCount(id self, SEL) { return arr(self)->items.size(); }
id arrayObjectAt(id self, SEL, NSUInteger i) {
    auto& items = arr(self)->items;
    // An out-of-range index stops the process: index 3 of a three-item array prints "[0 .. 3]" and
    // aborts, while removeObjectAtIndex: ignores such an index.
    if (i >= items.size()) {
        std::fprintf(stderr, "NSArray: index %lu beyond bounds [0 .. %zu]\n", i, items.size());
        std::abort();
    }
    return items[i];
}
id arrayFirst(id self, SEL) { return arr(self)->items.empty() ? nullptr : arr(self)->items.front().get(); }
id arrayLast(id self, SEL) { return arr(self)->items.empty() ? nullptr : arr(self)->items.back().get(); }
bool arrayContains(id self, SEL, id o) {
    for (const auto& item : arr(self)->items)
        if (item.get() == o || send<bool>(item.get(), sel("isEqual:"), o)) return true;
    return false;
}
// An immutable array is its own copy; a mutable one is copied into an immutable one.
id arrayCopy(id self, SEL) { return host::retain(self); }
// Registered as NSMutableArray's copy: it makes a new NSArray holding the same elements, not
// autoreleased, so the caller owns it.
id mutableArrayCopy(id self, SEL) {
    Runtime& rt = sim::currentContext().runtime();
    id a = rt.instantiate(rt.lookUp("NSArray"));
    arr(a)->items = arr(self)->items;
    return a;
}
// Always gives an NSMutableArray, whatever the receiver's class, and the caller owns it as with
// copy.
id arrayMutableCopy(id self, SEL) {
    Runtime& rt = sim::currentContext().runtime();
    id a = rt.instantiate(rt.lookUp("NSMutableArray"));
    arr(a)->items = arr(self)->items;
    return a;
}
void arrayAdd(id self, SEL, id o) {
    if (o) arr(self)->items.emplace_back(o);
}
void arrayInsert(id self, SEL, id o, NSUInteger i) {
    auto& items = arr(self)->items;
    // The index is clamped to the count, so any index past the end appends; nil is ignored.
    if (o) items.insert(items.begin() + static_cast<long>(std::min<std::size_t>(i, items.size())), Strong(o));
}
void arrayRemove(id self, SEL, id o) {
    // Removes every element that is this very object, by pointer only, so an equal but distinct
    // object stays, unlike with containsObject:.
    std::erase_if(arr(self)->items, [&](const Strong& s) { return s.get() == o; });
}
void arrayRemoveAt(id self, SEL, NSUInteger i) {
    auto& items = arr(self)->items;
    if (i < items.size()) items.erase(items.begin() + static_cast<long>(i));
}
void arrayRemoveAll(id self, SEL) { arr(self)->items.clear(); }

}  // namespace

void installFoundation(Runtime& rt) {
    // Each class is built after the superclass it names: NSObject comes first, and NSMutableArray
    // comes after NSArray.
    ClassBuilder<>(rt, "NSObject", nullptr)
        .classMethod("alloc", &allocObject)
        .classMethod("new", &newObject)
        .method("init", &initObject)
        .method("dealloc", &deallocObject)
        .method("retain", &retainObject)
        .method("release", &releaseObject)
        .method("autorelease", &autoreleaseObject)
        .method("class", &classOfObject)
        .method("superclass", &superclassOfObject)
        .method("isKindOfClass:", &isKindOfClass)
        .method("isMemberOfClass:", &isMemberOfClass)
        .method("respondsToSelector:", &respondsToSelector)
        .classMethod("instancesRespondToSelector:", &instancesRespond)
        .method("isEqual:", &isEqualObject)
        .method("hash", &hashObject)
        .method("copy", &copyObject)
        .method("description", &describeObject)
        .method("valueForKey:", &valueForKey)
        .method("setValue:forKey:", &setValueForKey);

    // isEqual: and isEqualToString: share stringEquals, and hash is overridden with them so equal
    // strings hash alike.
    ClassBuilder<NSStringObject>(rt, "NSString", "NSObject")
        .classMethod("stringWithUTF8String:", &stringWithUTF8)
        .classMethod("stringWithString:", &stringWithString)
        .method("UTF8String", &utf8String)
        .method("length", &stringLength)
        .method("lengthOfBytesUsingEncoding:", &stringBytesLength)
        .method("initWithBytes:length:encoding:", &stringInitWithBytes)
        .method("isEqual:", &stringEquals)
        .method("isEqualToString:", &stringEquals)
        .method("hash", &stringHash)
        .method("boolValue", &stringBool)
        .method("doubleValue", &stringDouble)
        .method("floatValue", &stringFloat)
        .method("integerValue", &stringInteger)
        .method("intValue", &stringInt)
        .method("description", &stringDescription);

    ClassBuilder<NSNumberObject>(rt, "NSNumber", "NSObject")
        .classMethod("numberWithBool:", &numberWithBool)
        .classMethod("numberWithInteger:", &numberWithInteger)
        .classMethod("numberWithInt:", &numberWithInt)
        .classMethod("numberWithDouble:", &numberWithDouble)
        .classMethod("numberWithFloat:", &numberWithFloat)
        .method("boolValue", &numberBool)
        .method("doubleValue", &numberDouble)
        .method("floatValue", &numberFloat)
        .method("integerValue", &numberInteger)
        .method("intValue", &numberInt)
        .method("isEqual:", &numberEquals)
        .method("description", &numberDescription);

    ClassBuilder<NSArrayObject>(rt, "NSArray", "NSObject")
        .classMethod("array", &arrayEmpty)
        .classMethod("arrayWithObject:", &arrayWithObject)
        .classMethod("arrayWithObjects:count:", &arrayWithObjects)
        .classMethod("arrayWithArray:", &arrayWithArray)
        .method("count", &arrayCount)
        .method("objectAtIndex:", &arrayObjectAt)
        .method("firstObject", &arrayFirst)
        .method("lastObject", &arrayLast)
        .method("containsObject:", &arrayContains)
        .method("copy", &arrayCopy)
        .method("mutableCopy", &arrayMutableCopy);
    // Adds only copy and the mutators; everything else, mutableCopy included, comes from NSArray,
    // and the mutators cast instances to NSArrayObject just as NSArray's methods do.
    ClassBuilder<>(rt, "NSMutableArray", "NSArray")
        .method("copy", &mutableArrayCopy)
        .method("addObject:", &arrayAdd)
        .method("insertObject:atIndex:", &arrayInsert)
        .method("removeObject:", &arrayRemove)
        .method("removeObjectAtIndex:", &arrayRemoveAt)
        .method("removeAllObjects", &arrayRemoveAll);
}

}  // namespace sim

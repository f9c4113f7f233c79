// Small conveniences over Foundation objects, written with message sends only,
// so they work on any host that implements the runtime contract.
#pragma once

#include "common/Send.h"

#include <string>
#include <string_view>
#include <initializer_list>
#include <vector>

namespace ns {

id string(std::string_view text);            // autoreleased NSString
std::string utf8(id string);                 // "" for none; stops at a NUL character
// Every character, NUL included, for text a person typed that must be checked whole.
id stringWithBytes(std::string_view text);   // autoreleased NSString
std::string utf8Bytes(id string);            // "" for none
id number(bool value);                       // boolean NSNumber
id numberWithDouble(double value);
id numberWithInteger(long value);
bool boolValue(id object);                   // NO for none
double doubleValue(id object);               // 0 for none
id array(const std::vector<id>& items);      // autoreleased NSArray
id array(std::initializer_list<id> items);   // the same, with no vector made
id mutableArray(const std::vector<id>& items = {});
std::vector<id> items(id array);             // empty for none
std::size_t count(id array);

// The name of the class the object reports; "" for none.
std::string classNameOf(id object);
// Class-name tests the way the libraries make them: substring of the name.
bool classNameContains(id object, std::string_view part);
// True when `object` is an instance of the named class or a subclass;
// false when the process lacks the class.
bool isKindOf(id object, const char* className);

}  // namespace ns

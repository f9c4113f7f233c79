// Where the kit's bound rows keep their values: the row's key in
// "/var/mobile/Library/Preferences/" + identifier + ".plist", written whole and
// atomically the moment the user changes the row.
#pragma once

#include "common/PropertyList.h"

#include <optional>
#include <string>

namespace sim::preferences {

std::string preferencesPath(const std::string& identifier);
// The value stored under `key`; none when the key (or the file) is missing.
std::optional<plist::Value> storedValue(const std::string& identifier, const std::string& key);
// False when the write failed (the file then keeps its previous content).
bool storeValue(const std::string& identifier, const std::string& key, plist::Value value);

// A colour as the colour rows store it: "#RRGGBB" in upper case. Accepts six
// hexadecimal digits, optionally after "#" or "0x" (any case), with blanks
// around; none for anything else.
std::optional<std::string> normalizedColor(const std::string& text);

}  // namespace sim::preferences

// Reading and writing the shared settings files: whole dictionaries in, one
// key at a time out, each key with the reader's own fallback.
//
// Conversions follow the stored value's own rules: a number is YES when
// non-zero, a string converts the way the platform's string `boolValue` and
// `floatValue` do. A value with no such conversion (dictionary, array, data,
// date) gives the reader's fallback.
#pragma once

#include "common/PropertyList.h"

#include <optional>
#include <string>
#include <string_view>

namespace prefs {

// The whole dictionary of a file; empty when the file is missing or unreadable.
plist::Dict settingsDictionary(const std::string& path);

// The value under `key` converted, or `fallback` when the key is missing or
// its value has no such conversion.
bool boolForKey(const plist::Dict& dictionary, const std::string& key, bool fallback);
float floatForKey(const plist::Dict& dictionary, const std::string& key, float fallback);
// Strings only: any other value gives the fallback.
std::string stringForKey(const plist::Dict& dictionary, const std::string& key, const std::string& fallback);

// Reads the whole file (empty when missing or unreadable), sets `key` and
// writes the whole dictionary back atomically, keeping every other key.
// False when the write failed; the file then keeps its previous content.
bool setValueInFile(const std::string& path, const std::string& key, plist::Value value);

// --- the conversions themselves ---------------------------------------------------
// None for a value that has no boolean or number conversion.
std::optional<bool> boolValue(const plist::Value& value);
std::optional<float> floatValue(const plist::Value& value);
// A string's `boolValue`: after leading white space, an optional sign and
// leading zeros, YES iff the next character is Y, y, T, t or a digit 1 to 9.
bool stringBoolValue(std::string_view text);
// A string's `floatValue`: the leading decimal number after white space, else 0.
float stringFloatValue(std::string_view text);

}  // namespace prefs

// Property-list files on the host file system, through libplist: XML and
// binary are read, XML is written, and every write is atomic.
#pragma once

#include "common/PropertyList.h"

#include <filesystem>
#include <optional>

namespace sim {

// None when the file is missing, unreadable, empty, malformed or not a dictionary.
std::optional<plist::Dict> readPropertyListFile(const std::filesystem::path& path);
// Any value at the top level; none as above.
std::optional<plist::Value> readPropertyListValue(const std::filesystem::path& path);
// Parses a property list held in memory (XML or binary).
std::optional<plist::Value> parsePropertyList(const char* bytes, std::size_t length);

// Writes XML to a temporary file in the same folder, flushes it to disk and
// renames it over `path`, creating missing folders. False on any failure, in
// which case the old file is untouched.
bool writePropertyListFile(const plist::Value& value, const std::filesystem::path& path);
std::string toXml(const plist::Value& value);
// The binary form ("bplist00"), as other writers on the device produce it.
std::string toBinary(const plist::Value& value);

}  // namespace sim

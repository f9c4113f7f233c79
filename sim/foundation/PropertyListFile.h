// Property-list files, through libplist: XML and binary are read, XML is
// written (binary when a string holds a character XML cannot carry), and every
// write is atomic. Device files are reached through the device's files; the
// host-path forms serve tests and tools.
#pragma once

#include "common/PropertyList.h"
#include "sim/device/DeviceFiles.h"

#include <filesystem>
#include <optional>
#include <string>

namespace sim {

struct PropertyListRead {
    enum Status { Ok, Missing, Unreadable } status = Missing;
    std::optional<plist::Value> value;  // set when Ok
    // What the value read lacks, or a rewrite would change: a date beyond what
    // the program keeps, a UID left out. Empty when the file would come back
    // as it is. A file that is not exact is never rewritten.
    std::string inexact;
};
// Unreadable: not a regular file, beyond kMaxFileBytes, or malformed (nested
// deeper than 256, say).
PropertyListRead readPropertyList(const DeviceFiles& files, std::string_view path);
// None when the file is missing, unreadable or not a dictionary.
std::optional<plist::Dict> readPropertyListFile(const DeviceFiles& files, std::string_view path);
// A file in the way that exists but cannot be read is moved aside first
// ("NAME.unreadable-YYYYMMDDTHHMMSSZ"), said once through the files' notices.
// A file that reads but is not a dictionary, or holds what a rewrite would
// change, is left as it is and the write refused. False on any failure (noted
// in the files' failed writes), the old file untouched; strings that are not
// UTF-8 are refused.
bool writePropertyListFile(const plist::Value& value, const DeviceFiles& files, std::string_view path);

// None when the file is missing, unreadable, empty, malformed or not a dictionary.
std::optional<plist::Dict> readPropertyListFile(const std::filesystem::path& path);
// Any value at the top level; none as above.
std::optional<plist::Value> readPropertyListValue(const std::filesystem::path& path);
// Parses a property list held in memory (XML or binary). `loses`, when given,
// is set to what a rewrite of the value would change (see
// PropertyListRead::inexact), or none.
std::optional<plist::Value> parsePropertyList(const char* bytes, std::size_t length, const char** loses = nullptr);

// Writes XML to a temporary file in the same folder, flushes it to disk and
// renames it over `path`, creating missing folders. False on any failure, in
// which case the old file is untouched.
bool writePropertyListFile(const plist::Value& value, const std::filesystem::path& path);
std::string toXml(const plist::Value& value);
// What a write puts in the file: XML, or binary for strings XML cannot carry;
// none when a string is not UTF-8.
std::optional<std::string> fileBytes(const plist::Value& value);
// The binary form ("bplist00"), as other writers on the device produce it.
std::string toBinary(const plist::Value& value);

}  // namespace sim

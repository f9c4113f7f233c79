// The application-list store, an outside package present in every process:
// lists of bundle identifiers kept under a pair (identifier, key), a picker
// page that edits one list, and a membership query. Reached by class name.
#pragma once

#include "common/Runtime.h"

#include <string>

namespace applist {

// A new picker page (autoreleased) for the list (identifier, key), ready to be
// pushed; none when the store is missing.
id pickApplications(const std::string& identifier, const std::string& key);
// Whether the list (identifier, key) holds `bundleIdentifier`; NO when the
// store is missing.
bool listContains(const std::string& identifier, const std::string& key, const std::string& bundleIdentifier);

}  // namespace applist

// Property-list files that are read far more often than they change (the blur
// profile, on every colour set and layout pass of a material view): each read
// returns the file's current content. While the host's file change count
// stands still a read costs no file-system access; when it moved, the file's
// stamp decides whether this file changed and is parsed again.
#pragma once

#include "common/PropertyList.h"

#include <memory>
#include <string>

namespace prefs {

// The dictionary the file holds now; empty when it is missing or unreadable.
// The result is immutable and stays valid however the file changes later.
std::shared_ptr<const plist::Dict> cachedDictionary(const std::string& path);

}  // namespace prefs

// Property-list files that are read far more often than they change (the blur
// profile, on every colour set and layout pass of a material view): each read
// returns the file's current content, but the file is parsed again only when
// its stamp shows a change since this process last parsed it.
#pragma once

#include "common/PropertyList.h"

#include <memory>
#include <string>

namespace prefs {

// The dictionary the file holds now; empty when it is missing or unreadable.
// The result is immutable and stays valid however the file changes later.
std::shared_ptr<const plist::Dict> cachedDictionary(const std::string& path);

}  // namespace prefs

// File locations and folder listings: NSURL (file URLs over the device's
// absolute paths), NSFileManager's shared manager listing a folder's entries,
// and NSError for the failures it reports.
#pragma once

#include "sim/runtime/ClassBuilder.h"

#include <string>

namespace sim {

struct URLObject : Object {
    std::string path;  // the device's absolute path
};

// A new autoreleased file URL for a device path.
id makeFileURL(const std::string& path);

void installFileManager(Runtime& rt);

}  // namespace sim

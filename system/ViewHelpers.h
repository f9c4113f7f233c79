// The system library's view helpers: the shared ones of common/ViewHelpers.h
// plus the library's own dark test, read from its process-wide settings.
#pragma once

#include "common/ViewHelpers.h"
#include "system/Settings.h"

namespace umbranexi::views {

using namespace ::views;

inline bool dark() { return settings().darkModeEnabled; }
// Hands the library's current dark-mode state to the object.
inline void handState(id object) { setState(object, dark()); }

}  // namespace umbranexi::views

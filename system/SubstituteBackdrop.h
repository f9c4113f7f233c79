// The dark backdrops that home-screen and Control Center hooks lay over or
// under a host view in place of its own background: a host `_UIBackdropView`
// of style 1001, stored on the view it belongs to.
#pragma once

#include "common/Runtime.h"

namespace umbranexi {

inline constexpr long kSubstituteBackdropStyle = 1001;

// A new backdrop view of `style` with `frame`, autoreleased; none when the
// host has no backdrop views.
id makeBackdropOfStyle(long style, CGRect frame);

// Makes a style-1001 backdrop with `owner`'s bounds, stores it as the owner's
// `substitutedBackdropView` and returns it (not yet in the view tree).
id makeSubstituteBackdrop(id owner);

}  // namespace umbranexi

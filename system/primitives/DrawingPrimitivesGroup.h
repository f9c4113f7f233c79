// The drawing primitives group (8): in SpringBoard and widget extensions the
// basic drawing properties of views, labels, buttons, image views, layers and
// backdrops become substitutable. A theming hook stores the dark value as the
// "substituted" one and calls `setDarkModeEnabled:`; from then on the object
// shows the substitute while dark mode is on and the host's own ("correct")
// value while it is off, and follows every switch by itself.
#pragma once

#include "common/Hooks.h"

namespace umbranexi::primitives {

void installDrawingPrimitivesGroup(hooks::Group& group);

}  // namespace umbranexi::primitives

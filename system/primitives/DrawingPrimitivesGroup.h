// The drawing primitives group (8): views, labels, buttons, image views,
// layers and backdrops keep correct and substituted values in SpringBoard and
// widget extensions.
#pragma once

#include "common/Hooks.h"

namespace umbranexi::primitives {

void installDrawingPrimitivesGroup(hooks::Group& group);

}  // namespace umbranexi::primitives

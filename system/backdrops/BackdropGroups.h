// Blur profiles on SpringBoard's material backdrops.
#pragma once

#include "common/Hooks.h"

namespace umbranexi::backdrops {

// Rows of the SpringBoard components group: `MTMaterialView`.
void installComponents(hooks::Group& group);
// Rows of the SpringBoard-only group: creates and registers the backdrop
// settings classes `UMBBackdropViewLightSettings` and `ZPHBackdropViewSettings`.
void installSpringBoardOnly(hooks::Group& group);

}  // namespace umbranexi::backdrops

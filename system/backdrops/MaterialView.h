// SpringBoard's material views (`MTMaterialView`) in dark mode: each gets a
// substitute backdrop built from the library's own settings class, shown
// instead of the material's own backdrop by the dark-mode state and the kind
// of material, and platter overlays take the blur profile's black overlays.
#pragma once

#include "common/Hooks.h"

namespace umbranexi::backdrops {

// The `MTMaterialView` rows of the SpringBoard components group: its added
// properties, four replacements and three added methods.
void installMaterialView(hooks::Group& group);

}  // namespace umbranexi::backdrops

// Where a material view's blur numbers come from: the selected blur profile,
// or, with custom blur on, the system settings file, which keeps the custom
// values under the profile's key names. (The overlay opacities always come
// from the profile.) Every read sees the files as they are now.
#pragma once

#include "common/ProfileFiles.h"

namespace umbranexi::backdrops {

// The values a new substitute backdrop's settings take.
profiles::BlurValues substituteBlurValues();

}  // namespace umbranexi::backdrops

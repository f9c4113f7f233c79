// The library's own classes, registered when the library is loaded.
#include "system/UmbraneXI.h"
#include "system/backdrops/ControlCenterVisualEffect.h"

namespace umbranexi {

void registerLibraryClasses() { backdrops::registerControlCenterVisualEffect(); }

}  // namespace umbranexi

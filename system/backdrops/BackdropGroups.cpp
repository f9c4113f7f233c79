#include "system/backdrops/BackdropGroups.h"

namespace umbranexi::backdrops {

void installComponents(hooks::Group&) {}

void installSpringBoardOnly(hooks::Group&) {}

}  // namespace umbranexi::backdrops

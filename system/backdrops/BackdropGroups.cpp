/*
 * Forwards the backdrop rows of two hook groups: the material view hooks, and the creation of the
 * settings classes.
 */
#include "system/backdrops/BackdropGroups.h"

#include "system/backdrops/BackdropSettingsClasses.h"
#include "system/backdrops/MaterialView.h"

namespace umbranexi::backdrops {

void installComponents(hooks::Group& group) { installMaterialView(group); }

void installSpringBoardOnly(hooks::Group& group) { createSettingsClasses(group); }

}  // namespace umbranexi::backdrops

// Control Center, media controls, the keyboard and launch screens.
#pragma once

#include "common/Hooks.h"

namespace umbranexi::controlcentre {

// Rows of the every-host group.
void installEveryHost(hooks::Group& group);

}  // namespace umbranexi::controlcentre

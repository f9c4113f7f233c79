// The SpringBoard application group (12): creates the dark-mode controller
// when SpringBoard finishes launching and adds the time trigger.
#pragma once

#include "common/Hooks.h"

namespace umbranexi {

void installSpringBoardApplicationGroup(hooks::Group& group);

}  // namespace umbranexi

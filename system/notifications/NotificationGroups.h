// Notification platters, headers, buttons and the lock screen's adjunct items.
#pragma once

#include "common/Hooks.h"

namespace umbranexi::notifications {

// Rows of the SpringBoard components group (SpringBoard and widget extensions).
void installComponents(hooks::Group& group);
// Rows of the every-host group.
void installEveryHost(hooks::Group& group);

}  // namespace umbranexi::notifications

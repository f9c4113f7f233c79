// The dock, folders and the home screen's chrome.
#pragma once

#include "common/Hooks.h"

namespace umbranexi::dock {

// Rows of the SpringBoard components group: dock, floating dock, folders,
// HUD, editing button, icon backgrounds.
void installComponents(hooks::Group& group);
// Rows of the every-host group: the page dots.
void installEveryHost(hooks::Group& group);

}  // namespace umbranexi::dock

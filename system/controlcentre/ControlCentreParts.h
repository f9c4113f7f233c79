// The Control Center surfaces, each contributing its rows to the every-host
// group (see ControlCentreGroups.cpp).
#pragma once

#include "common/Hooks.h"

namespace umbranexi::controlcentre {

// The media controls panel and the add-on's compact media card, inverted.
void installMediaControls(hooks::Group& group);
// The add-on's cards, pages, buttons and sliders (classes prefixed HSK).
void installAddOnModules(hooks::Group& group);
// The module repository's scan of the module folders.
void installModuleRepository(hooks::Group& group);
// The application launch zoom view and the keyboard's appearance.
void installLaunchAndKeyboard(hooks::Group& group);

}  // namespace umbranexi::controlcentre

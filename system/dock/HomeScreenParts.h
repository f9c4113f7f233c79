// The home screen's themed parts, each contributing its rows to the group it
// belongs to (see DockGroups.cpp for which group that is).
#pragma once

#include "common/Hooks.h"

namespace umbranexi::dock {

// The dock (background styles) and the floating dock (rounded platter with a
// dark substitute backdrop).
void installDock(hooks::Group& group);
// Folder icons and opened folders: dark substitute backdrops under `darkFolders`.
void installFolders(hooks::Group& group);
// The editing done button, the volume and brightness HUD, blurred icon backgrounds.
void installChrome(hooks::Group& group);
// The page dots, inverted under `pageDots`.
void installPageDots(hooks::Group& group);

}  // namespace umbranexi::dock

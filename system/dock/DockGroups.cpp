/*
 * Forwards each group to its parts: components gets the dock, folders and chrome rows, and
 * every-host only the page dots.
 */
#include "system/dock/DockGroups.h"

#include "system/dock/HomeScreenParts.h"

namespace umbranexi::dock {

void installComponents(hooks::Group& group) {
    installDock(group);
    installFolders(group);
    installChrome(group);
}

void installEveryHost(hooks::Group& group) { installPageDots(group); }

}  // namespace umbranexi::dock

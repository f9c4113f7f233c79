#include "system/dock/DockGroups.h"

namespace umbranexi::dock {

void installComponents(hooks::Group&) {}

void installEveryHost(hooks::Group&) {}

}  // namespace umbranexi::dock

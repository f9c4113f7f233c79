#include "system/alerts/AlertGroups.h"

namespace umbranexi::alerts {

void installComponents(hooks::Group&) {}

void installAlertExtensionsGroup(hooks::Group&) {}

void installEveryHost(hooks::Group&) {}

}  // namespace umbranexi::alerts

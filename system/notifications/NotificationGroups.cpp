#include "system/notifications/NotificationGroups.h"

namespace umbranexi::notifications {

void installComponents(hooks::Group&) {}

void installEveryHost(hooks::Group&) {}

}  // namespace umbranexi::notifications

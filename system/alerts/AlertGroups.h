// Quick-action menus, interface actions, alerts, sheets and remote alerts.
#pragma once

#include "common/Hooks.h"

namespace umbranexi::alerts {

// Rows of the SpringBoard components group: action menus, interface actions.
void installComponents(hooks::Group& group);
// The alert extensions group (13): `UIView` and `UILabel` in prompt processes.
void installAlertExtensionsGroup(hooks::Group& group);
// Rows of the every-host group: alert controller views, the dimming view,
// remote-alert host controllers.
void installEveryHost(hooks::Group& group);

}  // namespace umbranexi::alerts

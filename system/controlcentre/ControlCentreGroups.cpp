/*
 * Collects the four Control Center installers into the every-host group, adding their rows in this
 * order.
 */
#include "system/controlcentre/ControlCentreGroups.h"

#include "system/controlcentre/ControlCentreParts.h"

namespace umbranexi::controlcentre {

void installEveryHost(hooks::Group& group) {
    installMediaControls(group);
    installAddOnModules(group);
    installModuleRepository(group);
    installLaunchAndKeyboard(group);
}

}  // namespace umbranexi::controlcentre

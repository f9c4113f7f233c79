#include "system/controlcentre/ControlCentreGroups.h"

namespace umbranexi::controlcentre {

void installEveryHost(hooks::Group&) {}

}  // namespace umbranexi::controlcentre

#include "system/widgets/WidgetGroups.h"

namespace umbranexi::widgets {

void installComponents(hooks::Group&) {}

void installSpringBoardOnly(hooks::Group&) {}

void installGenericWidgetGroup(hooks::Group&) {}

void installEveryHost(hooks::Group&) {}

}  // namespace umbranexi::widgets

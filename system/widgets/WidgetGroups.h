// Widget platters, the widget list editor, snapshots, search and the widget
// processes' own views.
#pragma once

#include "common/Hooks.h"

namespace umbranexi::widgets {

// Rows of the SpringBoard components group (SpringBoard and widget extensions).
void installComponents(hooks::Group& group);
// Rows of the SpringBoard-only group: the widget list editor.
void installSpringBoardOnly(hooks::Group& group);
// The generic widget group (11): view controllers, vibrancy effects, labels,
// favourites cells in widget processes.
void installGenericWidgetGroup(hooks::Group& group);
// Rows of the every-host group: snapshots, search cells.
void installEveryHost(hooks::Group& group);

}  // namespace umbranexi::widgets

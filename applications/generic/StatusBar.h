// The main group's status-bar rows: the status bar's text follows dark mode,
// and the status-bar window carries the library's dark-mode flag.
#pragma once

#include "common/Hooks.h"

namespace umbraneapps::generic {

void installUIStatusBar(hooks::Group& group);
void installUIStatusBarModern(hooks::Group& group);
void installUIStatusBarWindow(hooks::Group& group);

}  // namespace umbraneapps::generic

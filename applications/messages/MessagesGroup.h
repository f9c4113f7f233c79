// The Messages group's rows: what the main file installs in Messages instead
// of the main group. One install function per row.
#pragma once

#include "common/Hooks.h"

namespace umbraneapps::messages {

void installCKUIBehaviorPhone(hooks::Group& group);
void installCKUIBehaviorPad(hooks::Group& group);
void installCNContactViewController(hooks::Group& group);
void installCKBrowserSwitcherFooterView(hooks::Group& group);
void installCKBrowserPluginCell(hooks::Group& group);
void installUIButtonLabel(hooks::Group& group);

}  // namespace umbraneapps::messages

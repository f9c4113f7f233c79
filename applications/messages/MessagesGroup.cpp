#include "applications/messages/MessagesGroup.h"

namespace umbraneapps::messages {

void installCKUIBehaviorPhone(hooks::Group&) {}
void installCKUIBehaviorPad(hooks::Group&) {}
void installCNContactViewController(hooks::Group&) {}
void installCKBrowserSwitcherFooterView(hooks::Group&) {}
void installCKBrowserPluginCell(hooks::Group&) {}
void installUIButtonLabel(hooks::Group&) {}

}  // namespace umbraneapps::messages

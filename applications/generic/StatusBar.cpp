/*
 * Binds the main group's three status-bar rows to the shared trio templates, all on
 * `darkModeEnabled` with the Eclipse guard; the two bars differ only in the class name they hook.
 */
#include "applications/generic/StatusBar.h"

namespace umbraneapps::generic {

namespace {
constexpr statusbar::Flag kFlag = &AppState::darkModeEnabled;
constexpr statusbar::Guard kGuard = statusbar::Guard::Eclipse;
}  // namespace

void installUIStatusBar(hooks::Group& group) { statusbar::installBar<kFlag, kGuard>(group, "UIStatusBar"); }
void installUIStatusBarModern(hooks::Group& group) { statusbar::installBar<kFlag, kGuard>(group, "UIStatusBar_Modern"); }
void installUIStatusBarWindow(hooks::Group& group) { statusbar::installWindow<kFlag, kGuard>(group); }

}  // namespace umbraneapps::generic

// The status bar's text is white while dark and the bar's own again after a
// switch off; the status-bar window carries the library's dark-mode flag
// through its switch handlers.
#include "applications/generic/StatusBar.h"

#include "applications/AppViews.h"
#include "common/ChangeListener.h"
#include "common/Color.h"

namespace umbraneapps::generic {

namespace {

void setForeground(id bar, id colour) {
    static SEL s = sel("setForegroundColor:");
    send<void>(bar, s, colour);
}

// UIStatusBar and UIStatusBar_Modern are siblings, so one set of functions
// serves both.
void StatusBar_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&StatusBar_layoutSubviews>(self, cmd);
    if (views::eclipsed(self)) return;
    if (views::dark()) setForeground(self, color::whiteColor());
    listener::registerNotificationListener(self);
}
void StatusBar_enableNotification(id self, SEL, id) { setForeground(self, color::whiteColor()); }
void StatusBar_disableNotification(id self, SEL, id) { setForeground(self, nullptr); }

void StatusBarWindow_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&StatusBarWindow_layoutSubviews>(self, cmd);
    if (views::eclipsed(self)) return;
    listener::registerNotificationListener(self);
}
void StatusBarWindow_enableNotification(id, SEL, id) { appState().darkModeEnabled = true; }
void StatusBarWindow_disableNotification(id, SEL, id) { appState().darkModeEnabled = false; }

void installBar(hooks::Group& group, const char* className) {
    group.hook<&StatusBar_layoutSubviews>(className, "layoutSubviews")
        .add<&StatusBar_enableNotification>(className, "enableNotification:")
        .add<&StatusBar_disableNotification>(className, "disableNotification:")
        .boolProperty(className, "hasChangeListener");
}

}  // namespace

void installUIStatusBar(hooks::Group& group) { installBar(group, "UIStatusBar"); }
void installUIStatusBarModern(hooks::Group& group) { installBar(group, "UIStatusBar_Modern"); }

void installUIStatusBarWindow(hooks::Group& group) {
    group.hook<&StatusBarWindow_layoutSubviews>("UIStatusBarWindow", "layoutSubviews")
        .add<&StatusBarWindow_enableNotification>("UIStatusBarWindow", "enableNotification:")
        .add<&StatusBarWindow_disableNotification>("UIStatusBarWindow", "disableNotification:")
        .boolProperty("UIStatusBarWindow", "hasChangeListener");
}

}  // namespace umbraneapps::generic

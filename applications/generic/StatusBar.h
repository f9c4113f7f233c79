// The status-bar trio every themed application has: the status bar's text is
// white while dark and the bar's own again after a switch off, and the
// status-bar window carries a dark-mode flag through its switch handlers.
// One set of replacements, on the flag it carries (the main group's
// `darkModeEnabled`, or an outside application's file's own flag) and on
// whether the Eclipse guard applies (the main group's rows only). Each
// instantiation is a replacement of its own, so its hook records are its own.
#pragma once

#include "applications/AppState.h"
#include "applications/AppViews.h"
#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Hooks.h"

namespace umbraneapps::statusbar {

// The flag a trio reads and sets.
using Flag = bool AppState::*;
enum class Guard { None, Eclipse };

namespace detail {

template <Guard G>
bool stops(id object) {
    return G == Guard::Eclipse && views::eclipsed(object);
}

inline void setForeground(id bar, id colour) {
    static SEL s = sel("setForegroundColor:");
    send<void>(bar, s, colour);
}

inline void nothingMore(id) {}

// UIStatusBar and UIStatusBar_Modern are siblings, so one function serves both.
template <Flag F, Guard G>
void Bar_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Bar_layoutSubviews<F, G>>(self, cmd);
    if (stops<G>(self)) return;
    if (appState().*F) setForeground(self, color::whiteColor());
    listener::registerNotificationListener(self);
}
inline void Bar_enableNotification(id self, SEL, id) { setForeground(self, color::whiteColor()); }
inline void Bar_disableNotification(id self, SEL, id) { setForeground(self, nullptr); }

// `AlsoOnLayout` runs after the registration, at every layout pass.
template <Flag F, Guard G, void (*AlsoOnLayout)(id)>
void Window_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Window_layoutSubviews<F, G, AlsoOnLayout>>(self, cmd);
    if (stops<G>(self)) return;
    listener::registerNotificationListener(self);
    AlsoOnLayout(self);
}
template <Flag F>
void Window_enableNotification(id, SEL, id) {
    appState().*F = true;
}
template <Flag F>
void Window_disableNotification(id, SEL, id) {
    appState().*F = false;
}

}  // namespace detail

// `className` (UIStatusBar or UIStatusBar_Modern): white text while `F` is on,
// registered at every layout pass (once); the switch handlers set white or
// the bar's own colour.
template <Flag F, Guard G>
void installBar(hooks::Group& g, const char* className) {
    g.hook<&detail::Bar_layoutSubviews<F, G>>(className, "layoutSubviews")
        .template add<&detail::Bar_enableNotification>(className, "enableNotification:")
        .template add<&detail::Bar_disableNotification>(className, "disableNotification:")
        .boolProperty(className, "hasChangeListener");
}

// UIStatusBarWindow: registered at every layout pass (once); its switch
// handlers set `F`. `AlsoOnLayout`, when given, runs after the registration
// at every layout pass (a file's own extra step, which keeps itself to once
// where it must: the window may have been registered already by a
// replacement of UIView's layout that it inherits).
template <Flag F, Guard G, void (*AlsoOnLayout)(id) = detail::nothingMore>
void installWindow(hooks::Group& g) {
    constexpr const char* c = "UIStatusBarWindow";
    g.hook<&detail::Window_layoutSubviews<F, G, AlsoOnLayout>>(c, "layoutSubviews")
        .template add<&detail::Window_enableNotification<F>>(c, "enableNotification:")
        .template add<&detail::Window_disableNotification<F>>(c, "disableNotification:")
        .boolProperty(c, "hasChangeListener");
}

}  // namespace umbraneapps::statusbar

namespace umbraneapps::generic {

// The main group's status-bar rows, with the Eclipse guard, on `darkModeEnabled`.
void installUIStatusBar(hooks::Group& group);
void installUIStatusBarModern(hooks::Group& group);
void installUIStatusBarWindow(hooks::Group& group);

}  // namespace umbraneapps::generic

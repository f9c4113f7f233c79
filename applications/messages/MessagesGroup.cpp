// The Messages group: in Messages the library leaves the views to the
// application's own dark theme, which it hands out while dark mode is on,
// and darkens only what that theme does not reach: the app strip under the
// entry view, grey or black button titles, and the contact card, each only
// while dark.
#include "applications/messages/MessagesGroup.h"

#include "applications/AppViews.h"
#include "common/Foundation.h"

#include <string>

namespace umbraneapps::messages {

namespace {

using views::dark;

using views::clearViewFilters;
using views::invertView;

// --- the theme ---------------------------------------------------------------------

// The dark theme's class, looked up by name once per process.
struct DarkThemeClass : host::SlotBase {
    bool looked = false;
    Class cls = nullptr;
};
Class darkThemeClass() {
    DarkThemeClass& state = host::processState<DarkThemeClass>();
    if (!state.looked) {
        state.cls = host::lookUpClass("CKUIThemeDark");
        state.looked = true;
    }
    return state.cls;
}

// A new dark theme on every request while dark. Where the process has no dark
// theme, the application keeps the theme it would have had, rather than none.
template <int N>
id Behavior_theme(id self, SEL cmd) {
    Class cls = darkThemeClass();
    if (dark() && cls) return host::autorelease(send<id>(send<id>(cls, sel("alloc")), sel("init")));
    return hooks::previous<&Behavior_theme<N>>(self, cmd);
}

// --- views the theme does not reach ------------------------------------------------------

void Contact_viewDidLayoutSubviews(id self, SEL cmd) {
    hooks::previous<&Contact_viewDidLayoutSubviews>(self, cmd);
    if (dark()) views::setBackground(views::get(self, "view"), color::white(0.0, 1.0));
}

template <int N>
void Browser_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Browser_layoutSubviews<N>>(self, cmd);
    if (dark()) invertView(self);
    else clearViewFilters(self);
}

// The title colour a button label draws with by default, read without key-value
// coding, which would stop the process on a label that lacks the key.
id defaultTitleColour(id label) {
    static SEL attributes = sel("_cachedDefaultAttributes"), objectForKey = sel("objectForKey:");
    id dictionary = host::respondsTo(label, attributes) ? send<id>(label, attributes)
                                                        : host::ivar(label, "_cachedDefaultAttributes");
    if (!dictionary || !host::respondsTo(dictionary, objectForKey)) return nullptr;
    return send<id>(dictionary, objectForKey, ns::string("NSColor"));
}

// Grey and black titles are inverted only while dark: on the light interface
// an inverted dark title would turn white. A later light layout gives them
// back their own colour, as the app strip's views do.
void ButtonLabel_layoutSubviews(id self, SEL cmd) {
    static SEL description = sel("description");
    hooks::previous<&ButtonLabel_layoutSubviews>(self, cmd);
    id colour = defaultTitleColour(self);
    if (!colour || !host::respondsTo(colour, description)) return;
    std::string text = ns::utf8(send<id>(colour, description));
    if (text.find("UIExtendedGrayColorSpace") == std::string::npos || text.find('0') == std::string::npos) return;
    dark() ? invertView(self) : clearViewFilters(self);
}

}  // namespace

void installCKUIBehaviorPhone(hooks::Group& g) { g.hook<&Behavior_theme<0>>("CKUIBehaviorPhone", "theme"); }
void installCKUIBehaviorPad(hooks::Group& g) { g.hook<&Behavior_theme<1>>("CKUIBehaviorPad", "theme"); }

void installCNContactViewController(hooks::Group& g) {
    g.hook<&Contact_viewDidLayoutSubviews>("CNContactViewController", "viewDidLayoutSubviews");
}

void installCKBrowserSwitcherFooterView(hooks::Group& g) {
    g.hook<&Browser_layoutSubviews<0>>("CKBrowserSwitcherFooterView", "layoutSubviews");
}
void installCKBrowserPluginCell(hooks::Group& g) {
    g.hook<&Browser_layoutSubviews<1>>("CKBrowserPluginCell", "layoutSubviews");
}

void installUIButtonLabel(hooks::Group& g) { g.hook<&ButtonLabel_layoutSubviews>("UIButtonLabel", "layoutSubviews"); }

}  // namespace umbraneapps::messages

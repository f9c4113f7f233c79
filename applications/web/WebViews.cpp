// Dark web content: every WKWebView gets the black style sheet at each load
// step and layout pass while dark mode and web style sheets are on; the
// browser's bars lose their light backgrounds.
#include "applications/web/WebViews.h"

#include "applications/AppViews.h"
#include "applications/web/WebInjection.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Hooks.h"

namespace umbraneapps::web {

namespace {

// Only while dark mode and web style sheets are both on.
bool mainGroupInjects() { return views::dark() && appState().enableCSS; }

void NavigationBarBackdrop_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&NavigationBarBackdrop_layoutSubviews>(self, cmd);
    if (!views::dark()) return;
    for (id sub : ns::items(send<id>(self, "subviews"))) send<void>(sub, "setHidden:", true);
    send<void>(self, "setBackgroundColor:", color::black());
}

// In both modes.
void BrowserToolbar_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&BrowserToolbar_layoutSubviews>(self, cmd);
    if (id background = host::ivar(self, "_backgroundView")) send<void>(background, "removeFromSuperview");
}

// Whatever colour it is given, in both modes.
void BackgroundToolbar_setBackgroundColor(id self, SEL cmd, id) {
    hooks::previous<&BackgroundToolbar_setBackgroundColor>(self, cmd, color::clear());
}

}  // namespace

void installWKWebView(hooks::Group& g) { installInjectionMoments<&mainGroupInjects>(g); }

void installSFNavigationBarBackdrop(hooks::Group& g) {
    g.hook<&NavigationBarBackdrop_layoutSubviews>("_SFNavigationBarBackdrop", "layoutSubviews");
}

void installBrowserToolbar(hooks::Group& g) {
    g.hook<&BrowserToolbar_layoutSubviews>("BrowserToolbar", "layoutSubviews");
}

void installBackgroundToolbar(hooks::Group& g) {
    g.hook<&BackgroundToolbar_setBackgroundColor>("BackgroundToolbar", "setBackgroundColor:");
}

}  // namespace umbraneapps::web

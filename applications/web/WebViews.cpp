// Dark web content: every WKWebView gets the black style sheet at each load
// step and layout pass while dark mode and web style sheets are on; the
// browser's bars lose their light backgrounds.
#include "applications/web/WebViews.h"

#include "applications/AppViews.h"
#include "applications/web/WebStyle.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Hooks.h"

namespace umbraneapps::web {

namespace {

// Only while dark mode and web style sheets are both on, read at each moment.
void inject(id webView) {
    if (views::dark() && appState().enableCSS) evaluateInWebView(webView, blackScript());
}

void WebView_didCommit(id self, SEL cmd) {
    hooks::previous<&WebView_didCommit>(self, cmd);
    inject(self);
}

void WebView_didFinish(id self, SEL cmd) {
    hooks::previous<&WebView_didFinish>(self, cmd);
    inject(self);
}

void WebView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&WebView_layoutSubviews>(self, cmd);
    inject(self);
}

// A new load: the page about to be replaced gets the style sheet first.
id WebView_loadRequest(id self, SEL cmd, id request) {
    inject(self);
    return hooks::previous<&WebView_loadRequest>(self, cmd, request);
}

id WebView_loadHTMLString(id self, SEL cmd, id html, id baseURL) {
    inject(self);
    return hooks::previous<&WebView_loadHTMLString>(self, cmd, html, baseURL);
}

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

void installWKWebView(hooks::Group& g) {
    g.hook<&WebView_didCommit>("WKWebView", "_didCommitLoadForMainFrame")
        .hook<&WebView_didFinish>("WKWebView", "_didFinishLoadForMainFrame")
        .hook<&WebView_layoutSubviews>("WKWebView", "layoutSubviews")
        .hook<&WebView_loadRequest>("WKWebView", "loadRequest:")
        .hook<&WebView_loadHTMLString>("WKWebView", "loadHTMLString:baseURL:");
}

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

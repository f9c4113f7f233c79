// The five moments a WKWebView gets the black style sheet: after its main
// frame commits and finishes loading, after every layout pass, and before
// each new load (into the page about to be replaced). One set of replacements
// for every file that injects, each on its own test of whether to inject now
// (the main group's: dark mode and web style sheets on; an outside
// application's file: its own flag), read at each moment.
#pragma once

#include "applications/web/WebStyle.h"
#include "common/Hooks.h"

namespace umbraneapps::web {

// Whether a file injects at this moment.
using InjectTest = bool (*)();

namespace detail {

template <InjectTest Injects>
void inject(id webView) {
    if (Injects()) evaluateInWebView(webView, blackScript());
}

template <InjectTest Injects>
void WebView_didCommit(id self, SEL cmd) {
    hooks::previous<&WebView_didCommit<Injects>>(self, cmd);
    inject<Injects>(self);
}
template <InjectTest Injects>
void WebView_didFinish(id self, SEL cmd) {
    hooks::previous<&WebView_didFinish<Injects>>(self, cmd);
    inject<Injects>(self);
}
template <InjectTest Injects>
void WebView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&WebView_layoutSubviews<Injects>>(self, cmd);
    inject<Injects>(self);
}
template <InjectTest Injects>
id WebView_loadRequest(id self, SEL cmd, id request) {
    inject<Injects>(self);
    return hooks::previous<&WebView_loadRequest<Injects>>(self, cmd, request);
}
template <InjectTest Injects>
id WebView_loadHTMLString(id self, SEL cmd, id html, id baseURL) {
    inject<Injects>(self);
    return hooks::previous<&WebView_loadHTMLString<Injects>>(self, cmd, html, baseURL);
}

}  // namespace detail

// WKWebView: the black style sheet at the five moments, whenever `Injects` says so.
template <InjectTest Injects>
void installInjectionMoments(hooks::Group& g) {
    constexpr const char* c = "WKWebView";
    g.hook<&detail::WebView_didCommit<Injects>>(c, "_didCommitLoadForMainFrame")
        .template hook<&detail::WebView_didFinish<Injects>>(c, "_didFinishLoadForMainFrame")
        .template hook<&detail::WebView_layoutSubviews<Injects>>(c, "layoutSubviews")
        .template hook<&detail::WebView_loadRequest<Injects>>(c, "loadRequest:")
        .template hook<&detail::WebView_loadHTMLString<Injects>>(c, "loadHTMLString:baseURL:");
}

}  // namespace umbraneapps::web

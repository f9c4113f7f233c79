/*
 * Builds each style sheet's injection script once, kept in a function-local static, and hands it
 * to a WKWebView, or to a legacy web view and its frame. Each evaluation is skipped when its
 * object is null or does not respond to the selector.
 */
#include "applications/web/WebStyle.h"

#include "common/Foundation.h"
#include "common/Send.h"

namespace umbraneapps::web {

std::string script(std::string_view styleSheet, std::string_view identifier) {
    std::string out = kScriptTemplate;
    const std::string create = "document.createElement('style');";
    std::string quoted = "'";
    quoted.append(identifier).append("'");
    // The template must contain both the exact create call and "%@"; each is replaced at its first
    // occurrence.
    std::size_t at = out.find(create);
    out.replace(at, create.size(), "document.getElementById(" + quoted + ") || " + create + " style.id = " + quoted + ";");
    at = out.find("%@");
    // The sheet goes in only after the identifier rewrite, so text inside the sheet is never
    // matched as the create call.
    out.replace(at, 2, styleSheet);
    return out;
}

const std::string& blackScript() {
    static const std::string text = script(kBlackStyleSheet, "umbrane-dark-style");
    return text;
}

const std::string& translucentScript() {
    static const std::string text = script(kTranslucentStyleSheet, "umbrane-translucent-style");
    return text;
}

void evaluateInWebView(id webView, const std::string& script) {
    static SEL evaluate = sel("_evaluateJavaScriptWithoutUserGesture:completionHandler:");
    if (webView && host::respondsTo(webView, evaluate)) send<void>(webView, evaluate, ns::string(script), id{nullptr});
}

void evaluateInLegacyWebView(id webView, id frame, const std::string& script) {
    static SEL byView = sel("stringByEvaluatingJavaScriptFromString:");
    static SEL byFrame = sel("stringByEvaluatingJavaScriptFromString:forceUserGesture:");
    id text = ns::string(script);
    if (webView && host::respondsTo(webView, byView)) send<id>(webView, byView, text);
    if (frame && host::respondsTo(frame, byFrame)) send<id>(frame, byFrame, text, false);
}

}  // namespace umbraneapps::web

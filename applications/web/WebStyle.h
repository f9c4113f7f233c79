// The dark style sheets for web content and the script that puts one into a
// page: the one place that holds these texts, for every file that injects.
#pragma once

#include "common/Runtime.h"

#include <string>
#include <string_view>

namespace umbraneapps::web {

// "%@" stands for the style sheet, substituted as it is (no escaping: neither
// sheet contains a single quote).
inline constexpr char kScriptTemplate[] =
    "var style = document.createElement('style'); style.innerHTML = '%@'; "
    "document.head.appendChild(style)";

// Black backgrounds with light text, for every web view.
inline constexpr char kBlackStyleSheet[] =
    "html, html[class], html[id], body, body[class], body[id], input, header { background: #000 !important; "
    "} div:last-child, :not(span), :not(a), section { background-color: #000 !important; "
    "border-color: #232323 !important; } a, a[class] { color: #efefef !important; } "
    "a:hover { color: #efefef !important; } li { color: #efefef !important; } "
    "tr { color: #efefef !important; } cite { color: #efefef !important; } "
    "input { color: #efefef !important; } em { color: #efefef !important; } "
    "ul { color: #efefef !important; } nobr { color: #efefef !important; } "
    "div { color: #efefef !important; } strong { color: #efefef !important; } "
    "s { color: #efefef !important; } h1 { color: #efefef !important; } h2 { color: #efefef !important; "
    "} h3 { color: #efefef !important; } * { color: #efefef !important; } b { color: #efefef !important; "
    "} a, span, p, div, textarea, i, td { color: #efefef !important; "
    "text-shadow: -1px -1px #000, 1px -1px #000, -1px 1px #000, 1px 1px #000 !important; }";

// Near-black translucent backgrounds, for the legacy web view's finished loads.
inline constexpr char kTranslucentStyleSheet[] =
    "html, html * { color: #eeeeee !important; background-color: #000000cc !important; } "
    "* { border-color: #000000cc !important } img, video { z-index: 1 } "
    ":link, :link * { color: #ffffff !important } "
    "input, textarea { background-color: #333333 !important } "
    "a { background-color: rgba(255, 255, 255, 0.0) !important } "
    ":visited, :visited * { color: rgb(255, 255, 255, 0.0) !important } "
    "html, body, input, select, button { background-image: none !important } "
    "label { background-color: transparent !important; } div { background-color: transparent !important; "
    "} p, h1, h2, h3, h4 { background-color: transparent !important; } "
    "video { background-color: transparent !important; }";

// The template with `styleSheet` in place of "%@", made to keep one style
// element per sheet in the page: the element carries `identifier`, a page
// that has it already gets it back (moved last, as a new one would be)
// instead of a further copy, so repeated injections do not pile up.
std::string script(std::string_view styleSheet, std::string_view identifier);

// The script for each sheet, each under its own identifier.
const std::string& blackScript();
const std::string& translucentScript();

// A WKWebView evaluates the script without a user gesture and no completion handler.
void evaluateInWebView(id webView, const std::string& script);
// A legacy web view's load step: the web view evaluates the script, then the
// frame without a user gesture; either may be none.
void evaluateInLegacyWebView(id webView, id frame, const std::string& script);

}  // namespace umbraneapps::web

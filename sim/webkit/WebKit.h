// Web views: `WKWebView` and the older `UIWebView` (with its frame object),
// and the `NSURLRequest` a load is asked with. A web view shows one page at a
// time: the document it loaded, the address relative links resolve against,
// and every script evaluated into it since, in order. Loads run at once: the
// new page commits (a fresh page, without the old page's scripts), the view
// hears of each step through its own load messages, and the load finishes.
// The renderer hands the page to a browser engine to draw.
#pragma once

#include "sim/runtime/ClassBuilder.h"
#include "sim/uikit/View.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct WebPage {
    std::string document;              // the HTML as loaded
    std::string baseFolder;            // device folder relative addresses resolve in; "" for none
    std::vector<std::string> scripts;  // evaluated into this page, oldest first
    std::uint64_t number = 0;          // 0: nothing loaded yet; every commit counts one up
};

struct WebViewObject : ViewObject {
    WebPage page;
    Strong mainFrame;  // UIWebView: its frame object
};

// The page a web view (either kind) shows; none for other objects.
const WebPage* webPageOf(id view);

// `[NSURLRequest requestWithURL:url]`, autoreleased.
id makeURLRequest(id url);

void installWebKit(Runtime& rt);

}  // namespace sim

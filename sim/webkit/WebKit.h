// Web views: `WKWebView` and the older `UIWebView` (with its frame object,
// which keeps what it was asked to evaluate), and the `NSURLRequest` a load is
// asked with. A web view shows one page at a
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

// A script the legacy web view's frame object was asked to evaluate, with
// the user-gesture flag it was asked with (the form without the flag forces
// a user gesture).
struct FrameEvaluation {
    std::string script;
    bool forceUserGesture = false;
    friend bool operator==(const FrameEvaluation&, const FrameEvaluation&) = default;
};

// The page a web view (either kind) shows; none for other objects.
const WebPage* webPageOf(id view);
// A UIWebView's frame object (made on first use); none for other objects.
id mainFrameOf(id webView);
// Every evaluation the frame object was asked for, oldest first, across
// loads (a frame's scripts also run in the page it shows); none for an
// object that is no frame.
const std::vector<FrameEvaluation>* frameEvaluationsOf(id frame);

// `[NSURLRequest requestWithURL:url]`, autoreleased.
id makeURLRequest(id url);

void installWebKit(Runtime& rt);

}  // namespace sim

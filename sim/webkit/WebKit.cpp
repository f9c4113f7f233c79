/*
 * Implements the simulated web views and NSURLRequest. A load takes either the device file a
 * request's file URL names, or an HTML string with a base URL. It then commits into the view's
 * WebPage: the document and base folder are replaced, the scripts are cleared and the page number
 * goes up. WKWebView next sends its own commit, layout and finish messages and returns a
 * navigation. UIWebView sends the legacy delegate sequence, including the title, with a lazily
 * made WebFrame. Evaluated scripts are only appended to the page; their results are empty strings
 * or go unreported.
 */
#include "sim/webkit/WebKit.h"

#include "common/Block.h"
#include "common/Host.h"
#include "sim/device/Device.h"
#include "sim/device/Process.h"
#include "sim/foundation/FileManager.h"
#include "sim/uikit/Support.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

namespace sim {

namespace {

WebViewObject* W(id self) { return as<WebViewObject>(self); }

// Accepts instances of either web view class the runtime knows. Both classes share WebViewObject
// storage, so the page is read the same way for each.
bool isWebView(id object) {
    for (const char* name : {"WKWebView", "UIWebView"}) {
        Class cls = host::lookUpClass(name);
        if (cls && object && host::isKindOf(object, cls)) return true;
    }
    return false;
}

// --- NSURLRequest ---------------------------------------------------------------------

struct RequestObject : Object {
    Strong url;
};

id requestWithURL(id cls, SEL, id url) {
    // Alloc and init are sent to cls, so a subclass gets its own instance before the URL is
    // stored.
    id request = host::autorelease(send<id>(send<id>(cls, "alloc"), "init"));
    as<RequestObject>(request)->url = url;
    return request;
}

id initWithURL(id self, SEL, id url) {
    as<RequestObject>(self)->url = url;
    return self;
}

// --- Loading ----------------------------------------------------------------------------

struct Document {
    std::string html;
    std::string baseFolder;
};

// The file a request names, read from the device; none when the request has
// no file URL or the file cannot be read (the load then never commits).
std::optional<Document> documentFor(id request) {
    // Anything that is not a request, or whose URL is missing or not an NSURL, yields none before
    // the device is touched.
    if (!request || !host::isKindOf(request, host::lookUpClass("NSURLRequest"))) return std::nullopt;
    id url = as<RequestObject>(request)->url.get();
    if (!url || !host::isKindOf(url, host::lookUpClass("NSURL"))) return std::nullopt;
    const std::string path = as<URLObject>(url)->path;
    FileContents file = currentProcess().device().files().read(path);
    if (file.status != ReadStatus::Ok) return std::nullopt;
    // Keeps the path up to and including the last slash: "/docs/index.html" gives "/docs/".
    // Without a slash, rfind returns npos, npos + 1 wraps to 0 and the folder is empty, so "/" is
    // used.
    std::string folder = path.substr(0, path.rfind('/') + 1);
    return Document{std::move(file.bytes), folder.empty() ? "/" : folder};
}

Document documentFor(id html, id baseURL) {
    std::string base;
    // A base URL that is missing or not an NSURL leaves the base folder empty, which WebPage reads
    // as no folder.
    if (baseURL && host::isKindOf(baseURL, host::lookUpClass("NSURL"))) base = as<URLObject>(baseURL)->path;
    return {stringOf(html), base};
}

// The new page replaces the old one, scripts and all.
void commit(id self, Document document) {
    WebPage& page = W(self)->page;
    page.document = std::move(document.html);
    page.baseFolder = std::move(document.baseFolder);
    // Scripts from the previous page are discarded. The counter makes the first load page 1, so 0
    // still means nothing was loaded.
    page.scripts.clear();
    ++page.number;
}

void evaluateInto(id view, id script) {
    if (view && script) W(view)->page.scripts.push_back(stringOf(script));
}

// The text of the document's title element; none without one.
std::optional<std::string> titleOf(const std::string& html) {
    std::string lower = html;
    // Lowering byte by byte keeps the length, so positions found in the lowered copy slice the
    // original text and keep its case.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t open = lower.find("<title");
    if (open == std::string::npos) return std::nullopt;
    std::size_t start = lower.find('>', open);
    // A missing '>' carries npos into end and gives none. For "<title>Hi</title>", open is 0,
    // start is 6 and end is 9, so substr(7, 2) is "Hi"; attributes inside the tag are skipped up
    // to its '>'.
    std::size_t end = start == std::string::npos ? start : lower.find("</title", start);
    if (end == std::string::npos) return std::nullopt;
    return html.substr(start + 1, end - start - 1);
}

// --- WKWebView ------------------------------------------------------------------------------

id initWithFrameConfiguration(id self, SEL, CGRect frame, id) {
    // The configuration argument is ignored; the view is set up by initWithFrame: alone.
    return send<id>(self, "initWithFrame:", frame);
}

// A load as the engine reports it: commit, a layout request, finish.
id loadInWKWebView(id self, std::optional<Document> document) {
    // An unreadable load returns no navigation, sends no messages and leaves the current page as
    // it was.
    if (!document) return nullptr;
    commit(self, std::move(*document));
    // The steps are sent through the runtime, not called directly, so a subclass overriding them
    // sees commit, then the layout request, then finish, all before this method returns.
    send<void>(self, "_didCommitLoadForMainFrame");
    send<void>(self, "setNeedsLayout");
    send<void>(self, "_didFinishLoadForMainFrame");
    return host::autorelease(allocInit("WKNavigation"));
}

id wkLoadRequest(id self, SEL, id request) { return loadInWKWebView(self, documentFor(request)); }
id wkLoadHTMLString(id self, SEL, id html, id baseURL) { return loadInWKWebView(self, documentFor(html, baseURL)); }

// Empty default for both WKWebView load messages; a subclass overrides them to observe loads.
void loadStep(id, SEL) {}

// The script runs in the page when the engine draws it; a handler is told
// that the script was handed over (the result is not reported).
void evaluateJavaScript(id self, SEL, id script, id completionHandler) {
    evaluateInto(self, script);
    // The handler is invoked at once, with no arguments, right after the script is queued.
    if (completionHandler) host::invokeBlock(completionHandler);
}

// --- UIWebView and its frame ----------------------------------------------------------------

struct FrameObject : Object {
    WeakRef webView;
    std::vector<FrameEvaluation> evaluations;
};

id frameOf(id self) {
    WebViewObject* w = W(self);
    // The frame gets only a weak pointer back to its view, since the view holds the frame
    // strongly.
    if (!w->mainFrame) {
        w->mainFrame = Strong::adopt(allocInit("WebFrame"));
        if (w->mainFrame) as<FrameObject>(w->mainFrame.get())->webView = WeakRef(self);
    }
    return w->mainFrame.get();
}

// The steps the legacy engine reports to the view, as its frame-load delegate.
void loadInUIWebView(id self, std::optional<Document> document) {
    if (!document) return;
    id frame = frameOf(self);
    send<void>(self, "webView:didStartProvisionalLoadForFrame:", self, frame);
    // The title is read before commit moves the HTML out of the document.
    std::optional<std::string> title = titleOf(document->html);
    commit(self, std::move(*document));
    send<void>(self, "webView:didCommitLoadForFrame:", self, frame);
    // The title message goes out only when a title element was found, and always after the commit
    // message.
    if (title) send<void>(self, "webView:didReceiveTitle:forFrame:", self, makeString(*title), frame);
    send<void>(self, "setNeedsLayout");
    send<void>(self, "webViewMainFrameDidFirstVisuallyNonEmptyLayoutInFrame:", frame);
    send<void>(self, "webView:didFinishLoadForFrame:", self, frame);
}

void uiLoadRequest(id self, SEL, id request) { loadInUIWebView(self, documentFor(request)); }
void uiLoadHTMLString(id self, SEL, id html, id baseURL) { loadInUIWebView(self, documentFor(html, baseURL)); }

// Empty defaults for the legacy delegate messages, which a subclass may override.
void frameStep(id, SEL, id, id) {}
void titleStep(id, SEL, id, id, id) {}
void layoutStep(id, SEL, id) {}

// The result of a script is only known when the engine draws the page: "".
id uiEvaluate(id self, SEL, id script) {
    // Empty string returned; the script is only queued into the page.
    evaluateInto(self, script);
    return makeString("");
}

// The frame keeps the request, then runs the script in the page it shows.
id frameEvaluate(id self, SEL, id script, bool forceUserGesture) {
    // A script is recorded even after the view is gone; evaluateInto then finds no view and adds
    // nothing to any page.
    if (script) as<FrameObject>(self)->evaluations.push_back({stringOf(script), forceUserGesture});
    evaluateInto(as<FrameObject>(self)->webView.get(), script);
    return makeString("");
}
id frameEvaluateWithGesture(id self, SEL, id script) {
    static SEL withFlag = sel("stringByEvaluatingJavaScriptFromString:forceUserGesture:");
    // The flagless form goes through the runtime with the flag set to true, so an override of the
    // flagged form sees both calls.
    return send<id>(self, withFlag, script, true);
}

bool isFrame(id object) {
    Class cls = host::lookUpClass("WebFrame");
    return cls && object && host::isKindOf(object, cls);
}

}  // namespace

const WebPage* webPageOf(id view) { return isWebView(view) ? &W(view)->page : nullptr; }

id mainFrameOf(id webView) {
    Class legacy = host::lookUpClass("UIWebView");
    // Only a UIWebView gets a frame, and asking for it creates one if none exists yet.
    return legacy && webView && host::isKindOf(webView, legacy) ? frameOf(webView) : nullptr;
}

const std::vector<FrameEvaluation>* frameEvaluationsOf(id frame) {
    return isFrame(frame) ? &as<FrameObject>(frame)->evaluations : nullptr;
}

id makeURLRequest(id url) { return send<id>(host::lookUpClass("NSURLRequest"), "requestWithURL:", url); }

void installWebKit(Runtime& rt) {
    // Each class is declared only when the runtime has none of that name, so an existing
    // declaration is kept untouched.
    if (!rt.lookUp("NSURLRequest"))
        ClassBuilder<RequestObject>(rt, "NSURLRequest", "NSObject")
            .classMethod("requestWithURL:", &requestWithURL)
            .method("initWithURL:", &initWithURL)
            .readonly<&RequestObject::url>("URL");
    // A bare class with no storage; its instances only mark that a load was taken.
    if (!rt.lookUp("WKNavigation")) ClassBuilder<>(rt, "WKNavigation", "NSObject");
    if (!rt.lookUp("WKWebView"))
        ClassBuilder<WebViewObject>(rt, "WKWebView", "UIView")
            .method("initWithFrame:configuration:", &initWithFrameConfiguration)
            .method("loadRequest:", &wkLoadRequest)
            .method("loadHTMLString:baseURL:", &wkLoadHTMLString)
            .method("_didCommitLoadForMainFrame", &loadStep)
            .method("_didFinishLoadForMainFrame", &loadStep)
            .method("_evaluateJavaScriptWithoutUserGesture:completionHandler:", &evaluateJavaScript)
            .method("evaluateJavaScript:completionHandler:", &evaluateJavaScript);
    if (!rt.lookUp("WebFrame"))
        ClassBuilder<FrameObject>(rt, "WebFrame", "NSObject")
            .method("stringByEvaluatingJavaScriptFromString:", &frameEvaluateWithGesture)
            .method("stringByEvaluatingJavaScriptFromString:forceUserGesture:", &frameEvaluate);
    if (!rt.lookUp("UIWebView"))
        ClassBuilder<WebViewObject>(rt, "UIWebView", "UIView")
            .method("loadRequest:", &uiLoadRequest)
            .method("loadHTMLString:baseURL:", &uiLoadHTMLString)
            .method("stringByEvaluatingJavaScriptFromString:", &uiEvaluate)
            .method("webView:didStartProvisionalLoadForFrame:", &frameStep)
            .method("webView:didCommitLoadForFrame:", &frameStep)
            .method("webView:didReceiveTitle:forFrame:", &titleStep)
            .method("webViewMainFrameDidFirstVisuallyNonEmptyLayoutInFrame:", &layoutStep)
            .method("webView:didFinishLoadForFrame:", &frameStep);
}

}  // namespace sim

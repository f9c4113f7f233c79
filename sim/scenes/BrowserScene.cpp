// The browser application: the navigation bar on its backdrop with the
// address field, a web page (headings, paragraphs, links, a form field and an
// image) and the bottom toolbar, which the page runs under.
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include "common/Host.h"

#include <array>
#include <string>

namespace scenes {

using namespace kit;

namespace {

// The page as a site would serve it: light, with its own colours.
constexpr const char* kPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Harbour Notes</title>
<style>
body { margin: 0; font-family: "DejaVu Sans", sans-serif; background: #ffffff; color: #1c1c1e; }
header { background: #f2f2f7; padding: 14px 16px; border-bottom: 1px solid #d1d1d6; }
header a { margin-right: 14px; color: #007aff; text-decoration: none; font-size: 14px; }
main { padding: 4px 16px 80px; }
h1 { font-size: 26px; margin: 14px 0 6px; }
h2 { font-size: 19px; margin: 18px 0 6px; }
p { font-size: 15px; line-height: 1.45; margin: 6px 0; color: #3a3a3c; }
p a { color: #007aff; }
img { display: block; width: 100%; height: 120px; border-radius: 10px; margin: 10px 0; }
form { margin: 12px 0; }
input { width: 100%; box-sizing: border-box; font-size: 15px; padding: 9px 10px;
        border: 1px solid #c7c7cc; border-radius: 8px; background: #ffffff; color: #1c1c1e; }
</style></head>
<body>
<header><a href="index.html">Home</a><a href="tides.html">Tides</a><a href="boats.html">Boats</a></header>
<main>
<h1>The harbour at dawn</h1>
<p>The fishing boats came in before the light, and the gulls followed them the whole way from the point.</p>
<img alt="Boats in the harbour" src="data:image/svg+xml;utf8,%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 300 120'%3E%3Crect width='300' height='120' fill='%2387bfe8'/%3E%3Crect y='80' width='300' height='40' fill='%232f6f9f'/%3E%3Ccircle cx='240' cy='34' r='16' fill='%23ffd34d'/%3E%3Cpath d='M60 82 h70 l-10 14 h-50 z' fill='%23c0392b'/%3E%3Cpath d='M95 80 V36 l26 40 z' fill='%23ffffff'/%3E%3C/svg%3E">
<h2>Tide times</h2>
<p>High water at 06:42 and 19:05. Read the <a href="tides.html">full table</a> or the <a href="notes.html">harbour master's notes</a>.</p>
<form><input type="search" placeholder="Search the notes" value=""></form>
</main>
</body></html>
)";

// A function-local static, empty until setBrowserPage is called. buildBrowser reads it to choose
// the address text and what the web view loads.
std::string& browserPage() {
    static std::string page;
    return page;
}

// A bar button: a glyph in the tint colour.
void barButton(id bar, double x, const char* glyph) {
    // A 44×32 slot at y 6, with the glyph centred in it.
    add(bar, label({{x, 6}, {44, 32}}, glyph, {22, false, rgb(0, 0.478, 1), Align::Centre}));
}

}  // namespace

void setBrowserPage(std::string devicePath) { browserPage() = std::move(devicePath); }

id buildBrowser(CGSize screen) {
    const double w = screen.width, h = screen.height, barHeight = 64, toolbarHeight = 44;
    id window = kit::window(screen, color::whiteColor());
    id root = controllerView(window, "UIViewController", {{0, 0}, screen});
    send<void>(root, "setBackgroundColor:", color::whiteColor());

    // The page runs under both bars.
    id web = add(root, view("WKWebView", {{0, barHeight}, {w, h - barHeight}}, color::whiteColor()));

    // Added after the web view, so the bar draws over the page.
    id navigation = add(root, view("UIView", {{0, 0}, {w, barHeight}}));
    id backdrop = add(navigation, viewOr("_SFNavigationBarBackdrop", "UIView", {{0, 0}, {w, barHeight}}));
    add(backdrop, view("UIView", {{0, 0}, {w, barHeight}}, grey(0.97, 0.96)));
    add(backdrop, view("UIView", {{0, barHeight - 0.5}, {w, 0.5}}, grey(0.7)));
    add(navigation, label({{0, 2}, {w, 16}}, "9:41", {12, true, nullptr, Align::Centre}));
    // The address field is a translucent dark fill over the bar, not an
    // opaque grey: it follows whatever the bar shows beneath it.
    id field = add(navigation, view("UIView", {{8, 24}, {w - 16, 32}}, grey(0, 0.08)));
    round(field, 9);
    const std::string& page = browserPage();
    // The address is the last path component: "/var/x/notes.html" shows "notes.html". A path with
    // no slash makes rfind return npos, and npos + 1 wraps to 0, so the whole string shows.
    std::string address = page.empty() ? "harbour.example.org" : page.substr(page.rfind('/') + 1);
    add(field, label({{0, 0}, {w - 16, 32}}, address, {15, false, nullptr, Align::Centre}));

    id bottom = add(root, viewOr("BackgroundToolbar", "UIView", {{0, h - toolbarHeight}, {w, toolbarHeight}},
                                 grey(0.97, 0.96)));
    id toolbar = add(bottom, viewOr("BrowserToolbar", "UIView", {{0, 0}, {w, toolbarHeight}}));
    id background = add(toolbar, view("UIView", {{0, 0}, {w, toolbarHeight}}, grey(0.97, 0.96)));
    add(background, view("UIView", {{0, 0}, {w, 0.5}}, grey(0.7)));
    setIvar(toolbar, "_backgroundView", background);
    const std::array<const char*, 5> glyphs{"\u2039", "\u203A", "\u21E7", "\u2630", "\u2750"};
    // Five 44-wide buttons, each centred in an equal step over w − 16 after an 8 margin. On a
    // 375-wide screen the step is 71.8 and the first button sits at 21.9.
    double step = (w - 16) / glyphs.size();
    for (std::size_t i = 0; i < glyphs.size(); ++i) barButton(toolbar, 8 + step * double(i) + (step - 44) / 2, glyphs[i]);

    // A device path set with setBrowserPage loads as a file URL when the web view answers
    // loadRequest:. Otherwise, including when a path is set but loadRequest: is not answered, the
    // embedded kPage is loaded with a file base URL, if the view answers loadHTMLString:baseURL:.
    if (web && !page.empty() && host::respondsTo(web, sel("loadRequest:"))) {
        id url = send<id>(host::lookUpClass("NSURL"), "fileURLWithPath:", ns::string(page));
        send<id>(web, "loadRequest:", send<id>(host::lookUpClass("NSURLRequest"), "requestWithURL:", url));
    } else if (web && host::respondsTo(web, sel("loadHTMLString:baseURL:"))) {
        id base = send<id>(host::lookUpClass("NSURL"), "fileURLWithPath:", ns::string("/var/mobile/Library/Safari/"));
        send<id>(web, "loadHTMLString:baseURL:", ns::string(kPage), base);
    }
    return window;
}

}  // namespace scenes

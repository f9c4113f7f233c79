// Applications of other makers: a tide-table application the user installed
// (a search bar, a grouped table of readings, a note and a button), and the
// web browser Chrome (its address field, a web page and the bottom toolbar of
// buttons on a blur).
#include "sim/apps/ThirdPartyApps.h"
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include "common/Host.h"

#include <array>

namespace scenes {

using namespace kit;

// A user-installed application with the tide-table identifier, shown under the name "Tides".
sim::Identity thirdPartyApplication() { return sim::apps::userApplication(sim::apps::kTideTableIdentifier, "Tides"); }
sim::Identity chromeApplication() { return sim::apps::chrome(); }

id buildThirdParty(CGSize screen) {
    const double w = screen.width, h = screen.height;
    id window = kit::window(screen, color::whiteColor());
    id root = controllerView(window, "UIViewController", {{0, 0}, screen});
    send<void>(root, "setBackgroundColor:", color::whiteColor());
    add(root, label({{16, 26}, {w - 32, 40}}, "Tides", {30, true}));
    // viewOr falls back to a plain UIView when the process lacks UISearchBar. The respondsTo check
    // keeps setPlaceholder: from reaching that fallback.
    id search = add(root, viewOr("UISearchBar", "UIView", {{0, 70}, {w, 44}}));
    if (host::respondsTo(search, sel("setPlaceholder:"))) send<void>(search, "setPlaceholder:", ns::string("Harbours"));

    // The table runs from below the search bar (y 114) to 120 points above the bottom, leaving
    // room for the note and the button. On a 667-point screen it is 433 high.
    id table = add(root, tableView({{0, 114}, {w, h - 114 - 120}}, true));
    // The 44-point header starts the table; y then marks where the first row goes.
    double y = sectionView(table, 0, w, "TODAY AT NORTH QUAY", false, 44);
    constexpr std::array<std::array<const char*, 2>, 4> rows{{{"High water", "06:42  4.8 m"},
                                                              {"Low water", "12:58  0.9 m"},
                                                              {"High water", "19:05  4.6 m"},
                                                              {"Sunset", "20:31"}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Style 3 is the subtitle cell. Only the first row draws the section's top line, and rows
        // stack at 52 points, so the four end at y + 208.
        tableCell(table, {{0, y}, {w, 52}}, 3, rows[i][0], rows[i][1], i == 0);
        y += 52;
    }

    // The note spans h-118 to h-62, just above the separator at h-56.5. It is styled only when it
    // is a real text view that answers setText:.
    id note = add(root, viewOr("UITextView", "UIView", {{16, h - 118}, {w - 32, 56}}));
    if (host::respondsTo(note, sel("setText:"))) {
        send<void>(note, "setText:", ns::string("Spring tides this week: moor with slack lines."));
        send<void>(note, "setTextColor:", grey(0.1));
        send<void>(note, "setBackgroundColor:", grey(0.96));
    }
    add(root, view("UIView", {{0, h - 56.5}, {w, 0.5}}, grey(0.8)));
    // The button is made only if the class exists. Type 0 is UIKit's custom button and state 0 its
    // normal state. A 160-point width at w/2 - 80 centres it.
    if (Class button = host::lookUpClass("UIButton")) {
        id share = send<id>(button, "buttonWithType:", 0L);
        send<void>(share, "setFrame:", CGRect{{w / 2 - 80, h - 48}, {160, 40}});
        send<void>(share, "setTitle:forState:", ns::string("Share the table"), 0UL);
        send<void>(share, "setTitleColor:forState:", rgb(0, 0.478, 1), 0UL);
        add(root, share);
    }
    // The status bar comes after the content. layoutIfNeeded then lays the window out before it is
    // returned, as Scene::build promises.
    statusBar(window, w);
    send<void>(window, "layoutIfNeeded");
    return window;
}

namespace {

// The page loaded into the web view with a nil base URL, so its relative link has no base to
// resolve against.
constexpr const char* kPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Harbour Notes</title>
<style>
body { margin: 0; font-family: "DejaVu Sans", sans-serif; background: #ffffff; color: #202124; }
main { padding: 8px 16px; }
h1 { font-size: 24px; margin: 10px 0 6px; }
p { font-size: 15px; line-height: 1.45; margin: 6px 0; color: #3c4043; }
a { color: #1a73e8; }
</style></head>
<body><main>
<h1>The harbour at dawn</h1>
<p>The fishing boats came in before the light, and the gulls followed them the whole way from the point.</p>
<p>High water at 06:42 and 19:05. Read the <a href="tides.html">full table</a>.</p>
</main></body></html>
)";

}  // namespace

id buildChrome(CGSize screen) {
    // `top` is the height of the address bar including the status bar area; the toolbar sits at
    // the bottom.
    const double w = screen.width, h = screen.height, top = 64, toolbarHeight = 48;
    id window = kit::window(screen, color::whiteColor());
    id root = controllerView(window, "UIViewController", {{0, 0}, screen});
    send<void>(root, "setBackgroundColor:", color::whiteColor());

    // The address bar: a light rounded field with the page's address, its
    // text in the field editor.
    id bar = add(root, view("UIView", {{0, 0}, {w, top}}, grey(0.97)));
    add(bar, view("UIView", {{0, top - 0.5}, {w, 0.5}}, grey(0.8)));
    // The field is inset 10 points each side; a radius of 16 on its 32-point height makes its ends
    // half-circles.
    id field = add(bar, view("UIView", {{10, 24}, {w - 20, 32}}, grey(0.94)));
    round(field, 16);
    id editor = add(field, viewOr("UIFieldEditor", "UIView", {{14, 0}, {w - 48, 32}}));
    add(editor, label({{0, 0}, {w - 48, 32}}, "harbour.example.org", {15, false, grey(0.13)}));

    // The web view fills the gap between the bar and the toolbar: h - 64 - 48 high. It is none
    // when the process lacks WKWebView, which the load below checks.
    id web = add(root, view("WKWebView", {{0, top}, {w, h - top - toolbarHeight}}, color::whiteColor()));

    id toolbar = add(root, viewOr("SecondaryToolbarView", "UIView", {{0, h - toolbarHeight}, {w, toolbarHeight}}));
    id blur = add(toolbar, view("UIVisualEffectView", {{0, 0}, {w, toolbarHeight}}));
    send<void>(blur, "setEffect:", send<id>(host::lookUpClass("UIBlurEffect"), "effectWithStyle:", 0L));
    // assign sends setBlur: or stores the blur in the toolbar's _blur instance variable, whichever
    // the class has.
    assign(toolbar, "blur", blur);
    add(toolbar, view("UIView", {{0, 0}, {w, 0.5}}, grey(0.8)));
    // The buttons' glyphs are Chrome's own dark artwork.
    constexpr int kButtons = 5;
    // There are five equal slots. With w = 375, step is 75 and each 22-point glyph sits at x 26.5
    // within its slot. The middle one (i == 2) gets radius 11, a circle; the others get radius 4.
    double step = w / kButtons;
    for (int i = 0; i < kButtons; ++i) {
        id button = add(toolbar, viewOr("ToolbarButton", "UIView", {{step * i, 2}, {step, 44}}));
        id glyph = add(button, view("UIView", {{step / 2 - 11, 11}, {22, 22}}, grey(0.25)));
        round(glyph, i == 2 ? 11 : 4);
    }

    // The page loads only when the web view exists and answers the selector.
    if (web && host::respondsTo(web, sel("loadHTMLString:baseURL:")))
        send<id>(web, "loadHTMLString:baseURL:", ns::string(kPage), static_cast<id>(nullptr));
    statusBar(window, w);
    send<void>(window, "layoutIfNeeded");
    return window;
}

}  // namespace scenes

// Scenes in processes other than SpringBoard: the weather widget's own view,
// Settings, and an application with a navigation bar, a table, a text field
// and a web view.
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include "common/Host.h"

#include <array>

namespace scenes {

using namespace kit;

id controllerView(id window, const char* className, CGRect frame) {
    Class cls = host::lookUpClass(className);
    if (!cls) cls = host::lookUpClass("UIViewController");
    if (!cls) return add(window, view("UIView", frame));
    id controller = host::autorelease(send<id>(send<id>(cls, "alloc"), "init"));
    id v = send<id>(controller, "view");
    send<void>(v, "setFrame:", frame);
    if (host::respondsTo(window, sel("setRootViewController:"))) send<void>(window, "setRootViewController:", controller);
    if (!send<id>(v, "superview")) add(window, v);
    return v;
}

namespace {

// A switch as the settings pages show it: a green (on) or grey (off) pill
// with a white knob.
id toggleSwitch(CGPoint at, bool on) {
    id track = view(host::lookUpClass("UISwitch") ? "UISwitch" : "UIView", {at, {51, 31}},
                    on ? rgb(0.3, 0.85, 0.39) : grey(0.9));
    round(track, 15.5);
    id knob = add(track, view("UIView", {{on ? 22.0 : 2.0, 2}, {27, 27}}, color::whiteColor()));
    round(knob, 13.5, false);
    return track;
}

id navigationBar(id parent, double width, const std::string& title, bool large) {
    double h = large ? 116 : 64;
    id bar = add(parent, viewOr("UINavigationBar", "UIView", {{0, 0}, {width, h}}, grey(0.97, 0.94)));
    add(bar, label({{0, 0}, {width, 20}}, "9:41", {12, true, nullptr, Align::Centre}));
    if (large) add(bar, label({{16, 66}, {width - 32, 44}}, title, {34, true}));
    else add(bar, label({{60, 28}, {width - 120, 30}}, title, {17, true, nullptr, Align::Centre}));
    add(bar, view("UIView", {{0, h - 0.5}, {width, 0.5}}, grey(0.7)));
    return bar;
}

}  // namespace

id buildWidget(CGSize screen) {
    id window = kit::window(screen, grey(0.93));
    double w = screen.width - 16;
    id host = add(window, view("UIView", {{8, 80}, {w, 220}}, grey(1, 0.7)));
    round(host, 13);
    id content = controllerView(window, "UIViewController", {{8, 80}, {w, 220}});
    add(content, label({{16, 12}, {w - 32, 26}}, "Cupertino", {20, true}));
    add(content, label({{16, 38}, {w - 32, 20}}, "Mostly Sunny", {15, false, grey(0.35)}));
    add(content, label({{w - 120, 12}, {104, 52}}, "21\u00B0", {44, false, nullptr, Align::Right}));
    id sun = add(content, viewOr("UIImageView", "UIView", {{16, 76}, {46, 46}}, rgb(1, 0.8, 0.15)));
    round(sun, 23);
    const char* hours[] = {"Now", "10", "11", "12", "13"};
    const char* temps[] = {"21\u00B0", "22\u00B0", "24\u00B0", "25\u00B0", "25\u00B0"};
    double step = (w - 32) / 5;
    for (int i = 0; i < 5; ++i) {
        double x = 16 + step * i;
        add(content, label({{x, 136}, {step, 18}}, hours[i], {13, false, grey(0.35), Align::Centre}));
        id icon = add(content, viewOr("UIImageView", "UIView", {{x + step / 2 - 12, 158}, {24, 24}},
                                      i < 3 ? rgb(1, 0.8, 0.15) : rgb(0.6, 0.7, 0.8)));
        round(icon, 12);
        add(content, label({{x, 186}, {step, 20}}, temps[i], {15, true, nullptr, Align::Centre}));
    }
    return window;
}

id buildSettings(CGSize screen) {
    id window = kit::window(screen, rgb(0.94, 0.94, 0.96));
    id page = controllerView(window, "UIViewController", {{0, 0}, screen});
    send<void>(page, "setBackgroundColor:", rgb(0.94, 0.94, 0.96));
    navigationBar(page, screen.width, "UmbraneXI", true);
    id table = tableView({{0, 116}, {screen.width, screen.height - 116}}, true);
    add(page, table);
    struct Row {
        const char* title;
        const char* subtitle;
        bool on;
    };
    constexpr std::array<Row, 4> switches{{{"Enable", "Toggle UmbraneXI.", true},
                                           {"Dark Folders", "Dark folder effect.", true},
                                           {"Dark Dock", "Dark dock effect.", true},
                                           {"Dark Widgets", "Dark widgets effect.", false}}};
    double y = 0, width = screen.width;
    y = sectionView(table, y, width, "Tweaks", false, 56);
    for (std::size_t i = 0; i < switches.size(); ++i) {
        id cell = tableCell(table, {{0, y}, {width, 60}}, 3, switches[i].title, switches[i].subtitle, i == 0);
        send<void>(cell, "setAccessoryView:", toggleSwitch({0, 0}, switches[i].on));
        y += 60;
    }
    y = sectionView(table, y, width, "Respring to enact changes.", true, 44);
    y = sectionView(table, y, width, "Profiles", false, 56);
    constexpr std::array<const char*, 3> links{{"Blur Profiles", "App Profiles", "Applications"}};
    for (std::size_t i = 0; i < links.size(); ++i) {
        id cell = tableCell(table, {{0, y}, {width, 44}}, 0, links[i], nullptr, i == 0);
        send<void>(cell, "setAccessoryType:", 1L);
        if (i == 1) send<void>(cell, "setHighlighted:", true);
        y += 44;
    }
    sectionView(table, y, width, "Colours for the dark look of applications.", true, 44);
    return window;
}

id buildApplication(CGSize screen) {
    id window = kit::window(screen, color::whiteColor());
    id root = controllerView(window, "UIViewController", {{0, 0}, screen});
    send<void>(root, "setBackgroundColor:", color::whiteColor());
    navigationBar(root, screen.width, "Journal", true);
    id field = add(root, viewOr("UITextField", "UIView", {{16, 124}, {screen.width - 32, 36}}, grey(0.93)));
    round(field, 10);
    add(field, label({{12, 0}, {screen.width - 56, 36}}, "Search entries", {17, false, grey(0.55)}));
    struct Entry {
        const char* title;
        const char* detail;
    };
    constexpr std::array<Entry, 4> entries{{{"A walk by the river", "12 December \u00B7 Sunny, 21\u00B0"},
                                            {"Dinner with Anna", "11 December \u00B7 The little place"},
                                            {"Notes from the review", "8 December \u00B7 Design"},
                                            {"First snow", "2 December \u00B7 Cold, bright"}}};
    double top = 172, rowHeight = 64;
    id table = add(root, viewOr("UITableView", "UIView", {{0, top}, {screen.width, rowHeight * entries.size()}},
                                color::whiteColor()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        id cell = add(table, viewOr("UITableViewCell", "UIView",
                                    {{0, rowHeight * double(i)}, {screen.width, rowHeight}}, color::whiteColor()));
        add(cell, label({{16, 10}, {screen.width - 48, 24}}, entries[i].title, {17, true}));
        add(cell, label({{16, 34}, {screen.width - 48, 20}}, entries[i].detail, {15, false, grey(0.45)}));
        add(cell, label({{screen.width - 28, 20}, {16, 24}}, "\u203A", {22, false, grey(0.7)}));
        add(cell, view("UIView", {{16, rowHeight - 0.5}, {screen.width - 16, 0.5}}, grey(0.8)));
    }
    double webTop = top + rowHeight * entries.size() + 12;
    id web = add(root, viewOr("WKWebView", "UIView", {{0, webTop}, {screen.width, screen.height - webTop}},
                              color::whiteColor()));
    add(web, view("UIView", {{0, 0}, {screen.width, 0.5}}, grey(0.8)));
    add(web, label({{16, 12}, {screen.width - 32, 26}}, "Today's page", {22, true}));
    add(web, label({{16, 40}, {screen.width - 32, 60}},
                   "The river was high after the rain, and the light stayed long over the water.",
                   {15, false, grey(0.2), Align::Left, 3}));
    return window;
}

}  // namespace scenes

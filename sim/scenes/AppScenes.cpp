// Scenes in processes other than SpringBoard: the weather widget's own view,
// Settings, and an application with the host's bars, controls and text views.
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include "common/Host.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace scenes {

using namespace kit;

// Falls back to UIViewController when the named class is missing, and to a plain view added to the
// window when that is missing too. The controller from alloc/init is autoreleased. Its view is
// added by hand only when it has no superview yet, so it is never added twice.
id controllerView(id window, const char* className, CGRect frame) {
    Class cls = host::lookUpClass(className);
    if (!cls) cls = host::lookUpClass("UIViewController");
    if (!cls) return add(window, view("UIView", frame));
    id controller = host::autorelease(send<id>(send<id>(cls, "alloc"), "init"));
    id v = send<id>(controller, "view");
    if (host::respondsTo(window, sel("setRootViewController:"))) send<void>(window, "setRootViewController:", controller);
    if (!send<id>(v, "superview")) add(window, v);
    // After the window took the controller, which sizes its root view.
    send<void>(v, "setFrame:", frame);
    return v;
}

namespace {

// A switch as the settings pages show it: a green (on) or grey (off) pill
// with a white knob.
id toggleSwitch(CGPoint at, bool on) {
    // Uses UISwitch when the host has it, but draws the look by hand either way. The radius 15.5
    // is half the 31 height. The 27-point knob sits at 2 when off or at 22 when on, and 22 + 27 +
    // 2 gives the 51 track width.
    id track = view(host::lookUpClass("UISwitch") ? "UISwitch" : "UIView", {at, {51, 31}},
                    on ? rgb(0.3, 0.85, 0.39) : grey(0.9));
    round(track, 15.5);
    id knob = add(track, view("UIView", {{on ? 22.0 : 2.0, 2}, {27, 27}}, color::whiteColor()));
    round(knob, 13.5, false);
    return track;
}

// The large bar is 116 tall with a 34-point title at 66. The small bar is 64 tall with a centred
// 17-point title inset 60 on each side. Both get a hairline on their last half point.
id navigationBar(id parent, double width, const std::string& title, bool large) {
    double h = large ? 116 : 64;
    id bar = add(parent, viewOr("UINavigationBar", "UIView", {{0, 0}, {width, h}}, grey(0.97, 0.94)));
    if (large) add(bar, label({{16, 66}, {width - 32, 44}}, title, {34, true}));
    else add(bar, label({{60, 28}, {width - 120, 30}}, title, {17, true, nullptr, Align::Centre}));
    add(bar, view("UIView", {{0, h - 0.5}, {width, 0.5}}, grey(0.7)));
    return bar;
}

}  // namespace

id buildSettings(CGSize screen) {
    id window = kit::window(screen, rgb(0.94, 0.94, 0.96));
    id page = controllerView(window, "UIViewController", {{0, 0}, screen});
    send<void>(page, "setBackgroundColor:", rgb(0.94, 0.94, 0.96));
    navigationBar(page, screen.width, "UmbraneXI", true);
    // The table starts where the large bar ends, at 116, and fills the rest of the screen.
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
    // y runs inside the table: each sectionView returns the y to continue from, each switch row
    // adds 60 and each link row adds 44.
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
        // Only the second link is shown highlighted.
        if (i == 1) send<void>(cell, "setHighlighted:", true);
        y += 44;
    }
    sectionView(table, y, width, "Colours for the dark look of applications.", true, 44);
    // Added last, so the status bar sits above the page.
    statusBar(window, screen.width);
    return window;
}

namespace {

// A navigation bar with a large title, under the status bar.
id largeTitleBar(id parent, double width, const std::string& title) {
    // Placed at 20 and 96 tall, so the bar ends at 116, where the search bar begins. The Edit
    // button is added only when the host has UIButton.
    id bar = add(parent, viewOr("UINavigationBar", "UIView", {{0, 20}, {width, 96}}));
    if (Class buttons = host::lookUpClass("UIButton")) {
        id edit = add(bar, send<id>(buttons, "buttonWithType:", 1L));
        send<void>(edit, "setFrame:", CGRectMake(width - 66, 6, 50, 28));
        send<void>(edit, "setTitle:forState:", ns::string("Edit"), 0ul);
    }
    add(bar, label({{16, 46}, {width - 32, 44}}, title, {34, true}));
    return bar;
}

// Returns nullptr without the host class. The titles become strings in an array for
// initWithItems:, and the +1 control is autoreleased.
id segmented(CGRect frame, std::initializer_list<const char*> titles, long selected) {
    Class cls = host::lookUpClass("UISegmentedControl");
    if (!cls) return nullptr;
    std::vector<id> items;
    for (const char* t : titles) items.push_back(ns::string(t));
    id control = host::autorelease(send<id>(send<id>(cls, "alloc"), "initWithItems:", ns::array(items)));
    send<void>(control, "setFrame:", frame);
    send<void>(control, "setSelectedSegmentIndex:", selected);
    return control;
}

}  // namespace

// A journal: a navigation bar with a large title and a search bar, a
// segmented control, a list of entries (one with a link in the system blue
// and a switch), a text field and a text view.
id buildApplication(CGSize screen) {
    double w = screen.width;
    id window = kit::window(screen, color::whiteColor());
    id root = controllerView(window, "UIViewController", {{0, 0}, screen});
    send<void>(root, "setBackgroundColor:", color::whiteColor());
    largeTitleBar(root, w, "Journal");
    // Vertical order: the bar to 116, the search bar from 116 to 168, the segmented control at
    // 178, then the list at 217.
    id search = add(root, viewOr("UISearchBar", "UIView", {{0, 116}, {w, 52}}));
    // The placeholder is set only when the view answers setPlaceholder:, so the UIView fallback
    // stays bare.
    if (host::respondsTo(search, sel("setPlaceholder:"))) send<void>(search, "setPlaceholder:", ns::string("Search entries"));
    add(root, segmented({{16, 178}, {w - 32, 29}}, {"All", "Favourites", "Recent"}, 0));

    struct Entry {
        const char* title;
        const char* detail;
    };
    constexpr std::array<Entry, 3> entries{{{"A walk by the river", "12 December \u00B7 Sunny, 21\u00B0"},
                                            {"Dinner with Anna", "11 December \u00B7 The little place"},
                                            {"First snow", "2 December \u00B7 Cold, bright"}}};
    double top = 217, rowHeight = 60;
    // One row more than there are entries, to fit the reminder row: 60 × 4 = 240.
    id list = add(root, view("UIView", {{0, top}, {w, rowHeight * (entries.size() + 1)}}, color::whiteColor()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Each row has a title at +8, a grey detail at +32, a chevron near the right edge and a
        // hairline inset 16 on its last half point.
        double y = rowHeight * double(i);
        add(list, label({{16, y + 8}, {w - 48, 24}}, entries[i].title, {17, true}));
        add(list, label({{16, y + 32}, {w - 48, 20}}, entries[i].detail, {15, false, grey(0.45)}));
        add(list, label({{w - 28, y + 18}, {16, 24}}, "\u203A", {22, false, grey(0.7)}));
        add(list, view("UIView", {{16, y + rowHeight - 0.5}, {w - 16, 0.5}}, grey(0.8)));
    }
    // The reminder row takes the slot after the entries: y = 180.
    double y = rowHeight * double(entries.size());
    add(list, label({{16, y + 8}, {w - 100, 24}}, "Remind me daily", {17, false}));
    add(list, label({{16, y + 32}, {w - 100, 20}}, "Show reminder settings",
                    {15, false, send<id>(host::lookUpClass("UIColor"), "systemBlueColor")}));
    // The 51-wide switch at w − 67 leaves a 16 margin, and 14.5 centres its 31 height in the 60
    // row.
    add(list, toggleSwitch({w - 67, y + 14.5}, true));

    // 217 + 240 + 12 = 469 for the field, and the text view goes 48 below it.
    double fieldTop = top + rowHeight * double(entries.size() + 1) + 12;
    id field = add(root, viewOr("UITextField", "UIView", {{16, fieldTop}, {w - 32, 36}}));
    // The field and text view are configured only when they answer these selectors, so the UIView
    // fallbacks get no text.
    if (host::respondsTo(field, sel("setBorderStyle:"))) {
        send<void>(field, "setBorderStyle:", 3L);
        send<void>(field, "setPlaceholder:", ns::string("Title of a new entry"));
    }
    id text = add(root, viewOr("UITextView", "UIView", {{16, fieldTop + 48}, {w - 32, 90}}));
    if (host::respondsTo(text, sel("setFont:"))) {
        send<void>(text, "setFont:", send<id>(host::lookUpClass("UIFont"), "systemFontOfSize:", 15.0));
        send<void>(text, "setTextColor:", color::black());
        send<void>(text, "setText:", ns::string("The river was high after the rain, and the light stayed long over "
                                                "the water. We walked as far as the old mill."));
    }
    statusBar(window, w);
    return window;
}

}  // namespace scenes

// Screens made of lists: a contacts-like screen in the demo application (a
// strip of favourites in a collection view over a plain table with section
// headers and an index), and the Messages application's conversation (its
// balloons, the entry view and the app strip, drawn by ChatKit's views in
// the colours of the theme the application is given).
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include "common/Host.h"

#include <array>
#include <vector>

namespace scenes {

using namespace kit;

namespace {

// Makes a view of the named class without passing a background colour.
id make(const char* className, CGRect frame) { return view(className, frame); }

// Twenty-seven index titles: A to Z, then #.
constexpr const char* kIndexTitles[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "#"};

// Implementation of sectionIndexTitlesForTableView: for the data source class; it ignores self,
// the selector and the table, and builds a new array of the 27 titles on each call.
id indexTitles(id, SEL, id) {
    std::vector<id> titles;
    for (const char* t : kIndexTitles) titles.push_back(ns::string(t));
    return ns::array(titles);
}

// The people list's data source: it gives the table its index titles.
id peopleSource() {
    Class cls = host::lookUpClass("PeopleDataSource");
    // The class is created only on the first call, and later calls find it registered and reuse
    // it; the encoding @@:@ says the method returns an object and takes self, the selector and one
    // object.
    if (!cls) {
        cls = host::createSubclass(host::lookUpClass("NSObject"), "PeopleDataSource");
        host::addMethod(cls, sel("sectionIndexTitlesForTableView:"), reinterpret_cast<IMP>(&indexTitles), "@@:@");
        host::registerClass(cls);
    }
    return host::make("PeopleDataSource");
}

// A round avatar with initials and the name under it, in a collection cell.
void favourite(id strip, const std::string& initials, const std::string& name, id colour) {
    id cell = add(strip, view("UICollectionViewCell", {{0, 0}, {64, 84}}));
    // Uses the cell's contentView when the cell has one, otherwise the cell itself.
    id content = host::respondsTo(cell, sel("contentView")) ? send<id>(cell, "contentView") : cell;
    id avatar = add(content, view("UIView", {{4, 4}, {56, 56}}, colour));
    // Radius 28 is half the 56-point side, so the avatar is a circle.
    round(avatar, 28);
    add(avatar, label({{0, 0}, {56, 56}}, initials, {20, true, color::whiteColor(), Align::Centre}));
    add(content, label({{0, 64}, {64, 18}}, name, {12, false, nullptr, Align::Centre}));
}

}  // namespace

id buildContacts(CGSize screen) {
    id window = kit::window(screen, color::whiteColor());
    id root = controllerView(window, "UIViewController", {{0, 0}, screen});
    send<void>(root, "setBackgroundColor:", color::whiteColor());
    double w = screen.width;
    // The screen is three bands: a 116-high bar, the favourites strip from 116 to 216, then the
    // table down to the bottom.
    id bar = add(root, viewOr("UINavigationBar", "UIView", {{0, 0}, {w, 116}}, grey(0.97, 0.94)));
    add(bar, label({{0, 0}, {w, 20}}, "9:41", {12, true, nullptr, Align::Centre}));
    add(bar, label({{16, 66}, {w - 32, 44}}, "People", {34, true}));

    // The layout exists only when its class does; its item size matches the 64 by 84 cells made
    // below.
    id layout = host::lookUpClass("UICollectionViewFlowLayout") ? host::make("UICollectionViewFlowLayout") : nullptr;
    send<void>(layout, "setItemSize:", CGSize{64, 84});
    send<void>(layout, "setMinimumInteritemSpacing:", 6.0);
    // The section insets go through underscore-prefixed setters on the layout, with left 10 and
    // top 8.
    send<void>(layout, "_setSectionInsetLeft:", 10.0);
    send<void>(layout, "_setSectionInsetTop:", 8.0);
    id strip = nullptr;
    // Without the collection view class, a plain view with the same frame takes its place.
    if (Class cls = host::lookUpClass("UICollectionView"))
        strip = host::autorelease(send<id>(send<id>(cls, "alloc"), "initWithFrame:collectionViewLayout:",
                                           CGRect{{0, 116}, {w, 100}}, layout));
    else strip = view("UIView", {{0, 116}, {w, 100}});
    send<void>(strip, "setBackgroundColor:", color::whiteColor());
    add(root, strip);
    favourite(strip, "AR", "Anna", rgb(0.95, 0.55, 0.3));
    favourite(strip, "BO", "Ben", rgb(0.35, 0.6, 0.95));
    favourite(strip, "CV", "Clara", rgb(0.55, 0.8, 0.4));
    favourite(strip, "DK", "Dario", rgb(0.75, 0.5, 0.9));
    favourite(strip, "EM", "Elif", rgb(0.95, 0.4, 0.55));

    id table = tableView({{0, 216}, {w, screen.height - 216}}, false);
    add(root, table);
    struct Section {
        const char* title;
        std::vector<const char*> names;
    };
    const Section sections[] = {{"A", {"Anna Reed", "Arthur Bell"}},
                                {"B", {"Ben Ortiz", "Bianca Moss", "Boris Lang"}},
                                {"C", {"Clara Voss", "Colin Hart"}}};
    double y = 0;
    int row = 0;
    for (const Section& s : sections) {
        // sectionView's result becomes the y where the section's first row is placed, below its
        // 28-point header.
        y = sectionView(table, y, w, s.title, false, 28);
        for (const char* name : s.names) {
            id cell = tableCell(table, {{0, y}, {w, 44}}, 0, name, nullptr, false);
            // The row count runs across sections, so the fourth row, Bianca Moss (after Anna Reed,
            // Arthur Bell and Ben Ortiz), is the one set selected.
            if (++row == 4) send<void>(cell, "setSelected:", true);
            y += 44;
        }
    }
    // The table holds its data source weakly; the screen keeps it.
    static const char kSource = 0;
    id source = peopleSource();
    // The address of the static kSource is the association key, and the Retain policy ties the
    // source's lifetime to the table's.
    host::setAssociated(table, &kSource, source, Association::Retain);
    send<void>(table, "setDataSource:", source);
    // Reloading after the data source is set lets the table ask the source for its index titles.
    send<void>(table, "reloadData");
    return window;
}

id buildMessages(CGSize screen) {
    id window = kit::window(screen, color::whiteColor());
    double w = screen.width, h = screen.height;
    id layout = host::lookUpClass("UICollectionViewFlowLayout") ? host::make("UICollectionViewFlowLayout") : nullptr;
    id transcript = nullptr;
    // Builds ChatKit's transcript collection view over the whole screen when its class exists,
    // otherwise a plain white view.
    if (Class cls = host::lookUpClass("CKTranscriptCollectionView"))
        transcript = host::autorelease(
            send<id>(send<id>(cls, "alloc"), "initWithFrame:collectionViewLayout:", CGRect{{0, 0}, screen}, layout));
    else transcript = view("UIView", {{0, 0}, screen}, color::whiteColor());
    add(window, transcript);

    // The conversation's title bar: the contact's initials and name, and a
    // details button.
    id bar = add(window, make("CKNavigationBarCanvasView", {{0, 0}, {w, 96}}));
    // The title text is set only if the bar has a _titleView ivar.
    if (id title = host::ivar(bar, "_titleView")) send<void>(title, "setText:", ns::string("Anna Reed \u203A"));
    // The 40-point avatar is centred across the width: x = w / 2 - 20.
    id avatar = add(window, view("UIView", {{w / 2 - 20, 22}, {40, 40}}, rgb(0.62, 0.64, 0.7)));
    round(avatar, 20);
    add(avatar, label({{0, 0}, {40, 40}}, "AR", {16, true, color::whiteColor(), Align::Centre}));
    if (Class button = host::lookUpClass("UIButton")) {
        // Type 0 is UIKit's custom button type, and state 0 is its normal state.
        id details = send<id>(button, "buttonWithType:", 0L);
        send<void>(details, "setFrame:", CGRect{{w - 76, 30}, {64, 28}});
        send<void>(details, "setTitle:forState:", ns::string("Details"), 0UL);
        send<void>(details, "setTitleColor:forState:", grey(0.45), 0UL);
        add(window, details);
    }

    struct Balloon {
        const char* text;
        bool sent;
        double width, height;
    };
    // Each balloon's size is fixed here rather than measured from its text; the longer third
    // message gets 58 points of height.
    constexpr std::array<Balloon, 5> balloons{{{"Are we still on for tonight?", false, 262, 36},
                                               {"Yes! Seven at the little place.", true, 282, 36},
                                               {"Perfect. I'll bring the book you wanted.", false, 262, 58},
                                               {"You're the best", true, 160, 36},
                                               {"See you there!", false, 160, 36}}};
    double y = 110;
    add(window, label({{0, y}, {w, 16}}, "Today 18:02", {11, false, grey(0.55), Align::Centre}));
    y += 26;
    for (const Balloon& b : balloons) {
        // Sent balloons keep a 12-point margin from the right edge, so at w = 390 the 282-wide one
        // starts at x = 96; received ones start at x = 12.
        double x = b.sent ? w - 12 - b.width : 12;
        id balloon = add(window, make("CKTextBalloonView", {{x, y}, {b.width, b.height}}));
        // The orientation is 1 for sent and 0 for received, and it is set only if the balloon
        // answers setOrientation:.
        if (host::respondsTo(balloon, sel("setOrientation:"))) send<void>(balloon, "setOrientation:", b.sent ? 1L : 0L);
        if (id text = host::ivar(balloon, "_textView")) send<void>(text, "setText:", ns::string(b.text));
        // With 10-point gaps and y starting at 136, the five balloons end at y = 378.
        y += b.height + 10;
    }

    // The 48-high entry view ends at h - 68, exactly where the 68-high app strip begins.
    add(window, make("CKMessageEntryView", {{0, h - 116}, {w, 48}}));
    add(window, make("CKBrowserSwitcherFooterView", {{0, h - 68}, {w, 68}}));
    return window;
}

}  // namespace scenes

// A contact's card in Contacts: the header with the photo and name, the
// action buttons, the overflow strip under them and the card's fields.
#include "sim/apps/StockApps.h"
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include <array>

namespace scenes {

using namespace kit;

// Returns the identity the stock applications give for kContacts.
sim::Identity contactsApplication() { return sim::apps::identityOf(sim::apps::kContacts); }

namespace {

// Makes a bare controller of the named class, or a UIViewController when that class cannot be
// found, and returns it autoreleased so this helper keeps no ownership of it.
id controller(const char* className) {
    Class cls = host::lookUpClass(className);
    if (!cls) cls = host::lookUpClass("UIViewController");
    return host::autorelease(send<id>(send<id>(cls, "alloc"), "init"));
}

id blue() { return rgb(0, 122 / 255.0, 1); }

}  // namespace

// The card stacks its parts top to bottom at fixed heights: header from 0 to 196, action row from
// 196 to 274, overflow strip from 274 to 284, then the field table from 284, whose four 58-point
// rows end at 516.
id buildContactCard(CGSize screen) {
    id window = kit::window(screen, color::whiteColor());
    double w = screen.width;
    id card = controllerView(window, "CNContactViewController", {{0, 0}, screen});
    send<void>(card, "setBackgroundColor:", color::whiteColor());

    // The content controller's view holds the header, the actions and the fields.
    id content = controller("CNContactContentViewController");
    // Asking for its view makes the content controller load it; that view is then sized to the
    // whole screen and added into the card controller's view.
    id body = send<id>(content, "view");
    send<void>(body, "setFrame:", CGRect{{0, 0}, screen});
    add(card, body);
    send<void>(body, "setBackgroundColor:", color::whiteColor());

    id header = add(body, viewOr("CNContactHeaderDisplayView", "UIView", {{0, 0}, {w, 196}}));
    send<void>(header, "setBackgroundColor:", grey(0.97));
    add(header, label({{8, 24}, {80, 20}}, "\u2039 Contacts", {17, false, blue()}));
    add(header, label({{w - 52, 24}, {44, 20}}, "Edit", {17, false, blue(), Align::Right}));
    // The photo is centred across the width, so on a 390-point screen x is (390 - 84) / 2 = 153;
    // its radius of 42 is half its side, which makes it a circle.
    id photo = add(header, view("UIView", {{(w - 84) / 2, 54}, {84, 84}}, grey(0.62)));
    round(photo, 42);
    add(photo, label({{0, 0}, {84, 84}}, "AK", {32, false, color::whiteColor(), Align::Centre}));
    add(header, label({{16, 146}, {w - 32, 30}}, "Anna Kowalski", {26, false, nullptr, Align::Centre}));
    add(header, label({{16, 174}, {w - 32, 18}}, "Design Studio", {14, false, grey(0.45), Align::Centre}));

    id actions = add(body, view("UIView", {{0, 196}, {w, 78}}, color::whiteColor()));
    constexpr std::array<const char*, 4> titles{"message", "call", "video", "mail"};
    double step = w / 4;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Each of the four quarter-width columns gets a 38-point disc centred in it: with w = 390,
        // step is 97.5 and the first disc starts at 48.75 - 19 = 29.75.
        id disc = add(actions, view("UIView", {{step * double(i) + step / 2 - 19, 8}, {38, 38}}, blue()));
        round(disc, 19);
        add(actions, label({{step * double(i), 50}, {step, 16}}, titles[i], {11, false, blue(), Align::Centre}));
    }
    id overflow = add(body, view("UIView", {{0, 274}, {w, 10}}, grey(0.94)));
    // Hands the action row and the overflow strip to the content controller through its setters,
    // so it refers to the views placed here.
    send<void>(content, "setActionsWrapperView:", actions);
    send<void>(content, "setDisplayHeaderOverflowView:", overflow);

    struct Field {
        const char* kind;
        const char* value;
    };
    constexpr std::array<Field, 4> fields{{{"mobile", "+1 (555) 010-4242"},
                                           {"home", "anna@example.com"},
                                           {"birthday", "12 March 1988"},
                                           {"notes", "Met at the autumn review"}}};
    double top = 284, rowHeight = 58;
    id table = add(body, viewOr("UITableView", "UIView", {{0, top}, {w, rowHeight * fields.size()}},
                                color::whiteColor()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        id cell = add(table, viewOr("UITableViewCell", "UIView", {{0, rowHeight * double(i)}, {w, rowHeight}},
                                    color::whiteColor()));
        add(cell, label({{16, 8}, {w - 32, 18}}, fields[i].kind, {13, false}));
        // Only the first two values, mobile and home, are drawn in blue; the rest pass nullptr
        // instead of a colour.
        add(cell, label({{16, 28}, {w - 32, 22}}, fields[i].value, {17, false, i < 2 ? blue() : nullptr}));
        add(cell, view("UIView", {{16, rowHeight - 0.5}, {w - 16, 0.5}}, grey(0.8)));
    }
    // Forces a layout pass so the returned window's views are laid out before the caller uses it.
    send<void>(window, "layoutIfNeeded");
    return window;
}

}  // namespace scenes

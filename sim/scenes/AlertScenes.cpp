// An alert over SpringBoard and an action sheet over the application: the
// system's alert-controller views with their interface-action rows.
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include "common/Host.h"

namespace scenes {

using namespace kit;

namespace {

// A separator line as the host makes it: `init`, then a frame.
id separator(CGRect frame) {
    // Without that class the separator is a plain UIView with a grey fill. Otherwise alloc/init
    // gives a +1 object, which is autoreleased, and its frame and colour are set after init.
    Class cls = host::lookUpClass("_UIInterfaceActionBlendingSeparatorView");
    if (!cls) return view("UIView", frame, grey(0.8, 0.8));
    id s = host::autorelease(send<id>(send<id>(cls, "alloc"), "init"));
    send<void>(s, "setFrame:", frame);
    send<void>(s, "setBackgroundColor:", grey(0.75, 0.8));
    return s;
}

// An action's row: its labels view makes the title label (`_newLabel`, +1),
// which the row then fills in, as the host's alert controller does.
id actionRow(CGRect frame, const std::string& title, id colour, bool bold) {
    // In both branches the title label ends up in the labels view's _titleLabel ivar. The
    // _newLabel branch is taken only when the labels view answers that selector, so a plain UIView
    // row gets a kit label.
    id row = viewOr("_UIInterfaceActionSystemRepresentationView", "UIView", frame);
    id labels = add(row, viewOr("_UIInterfaceActionLabelsPropertyView", "UIView", {{0, 0}, frame.size}));
    TextStyle style{17, bold, colour, Align::Centre};
    id text = nullptr;
    if (host::respondsTo(labels, sel("_newLabel"))) {
        text = host::autorelease(send<id>(labels, "_newLabel"));
        send<void>(text, "setFrame:", CGRect{{0, 0}, frame.size});
        add(labels, fillLabel(text, title, style));
    } else {
        text = add(labels, label({{0, 0}, frame.size}, title, style));
    }
    setIvar(labels, "_titleLabel", text);
    return row;
}

// A rounded card: a frosted backdrop view under the alert's own view.
id card(id parent, CGRect frame) {
    // The card is two layers: the backdrop rounded to 13, and an opaque light fill filling it.
    id backdrop = add(parent, viewOr("_UIDimmingKnockoutBackdropView", "UIView", frame));
    round(backdrop, 13);
    add(backdrop, view("UIView", {{0, 0}, frame.size}, grey(0.97, 0.92)));
    return backdrop;
}

}  // namespace

// Layers bottom to top: a gradient wall, a 30% black dim, the card, then the alert view in the
// same frame as the card.
id buildAlert(CGSize screen) {
    id window = kit::window(screen, color::black());
    id wall = add(window, view("UIView", {{0, 0}, screen}));
    gradient(wall, {rgb(0.96, 0.62, 0.45), rgb(0.62, 0.48, 0.8), rgb(0.25, 0.45, 0.78)}, {0, 0}, {1, 1});
    add(window, view("UIView", {{0, 0}, screen}, grey(0, 0.3)));
    // The alert is centred: on a 375×667 screen it sits at (52.5, 245.5).
    double w = 270, h = 176, x = (screen.width - w) / 2, y = (screen.height - h) / 2;
    card(window, {{x, y}, {w, h}});
    id alert = add(window, viewOr("_UIAlertControllerView", "UIView", {{x, y}, {w, h}}));
    id title = add(alert, label({{16, 18}, {w - 32, 22}}, "Low Battery", {17, true, nullptr, Align::Centre}));
    id message = add(alert, label({{16, 42}, {w - 32, 54}}, "10% of battery remaining. Turn on Low Power Mode?",
                                  {13, false, nullptr, Align::Centre, 2}));
    // Setting the title and message ivars lets code that reads the alert view's ivars find these
    // labels.
    setIvar(alert, "_titleLabel", title);
    setIvar(alert, "_messageLabel", message);
    // The buttons band starts at 110 and is 66 tall, ending at the alert's 176. It has a
    // full-width hairline, two half-width rows and a vertical hairline between them, with the bold
    // action on the right.
    add(alert, separator({{0, 110}, {w, 0.5}}));
    add(alert, actionRow({{0, 110}, {w / 2, 66}}, "Close", rgb(0, 0.48, 1), false));
    add(alert, separator({{w / 2, 110}, {0.5, 66}}));
    add(alert, actionRow({{w / 2, 110}, {w / 2, 66}}, "Low Power Mode", rgb(0, 0.48, 1), true));
    return window;
}

id buildActionSheet(CGSize screen) {
    id window = kit::window(screen, color::whiteColor());
    // The application underneath, dimmed.
    add(window, label({{16, 60}, {screen.width - 32, 40}}, "Journal", {34, true}));
    for (int i = 0; i < 5; ++i)
        add(window, label({{16, 120 + 44.0 * i}, {screen.width - 32, 44}}, "Entry " + std::to_string(5 - i),
                          {17, false}));
    // The dim is added after the list so it covers it, and the sheet is added after the dim.
    add(window, view("UIView", {{0, 0}, screen}, grey(0, 0.4)));
    // Laid out from the bottom. On a 667-high screen, cancelTop = 667 − 10 − 57 = 600. The sheet
    // (a 44 title band plus three 57 rows, 215 in all) starts at 600 − 8 − 171 − 44 = 377 and ends
    // 8 above the cancel row.
    double margin = 10, w = screen.width - 2 * margin, row = 57;
    double cancelTop = screen.height - margin - row, top = cancelTop - 8 - 3 * row - 44;
    // The sheet's own views sit in a view that tracks the sheet's size.
    id sheetHost = add(window, viewOr("_UISizeTrackingView", "UIView", {{margin, top}, {w, 3 * row + 44}}));
    card(sheetHost, {{0, 0}, {w, 3 * row + 44}});
    id sheet = add(sheetHost, viewOr("_UIAlertControllerView", "UIView", {{0, 0}, {w, 3 * row + 44}}));
    id title = add(sheet, label({{16, 12}, {w - 32, 20}}, "Entry of 12 December", {13, true, grey(0.5),
                                                                                     Align::Centre}));
    setIvar(sheet, "_titleLabel", title);
    const char* actions[] = {"Share Entry", "Duplicate", "Delete"};
    // Each action has a hairline at its top edge and sits inside its own action view. The third
    // one is red.
    for (int i = 0; i < 3; ++i) {
        add(sheet, separator({{0, 44 + row * i}, {w, 0.5}}));
        id action = add(sheet, viewOr("_UIAlertControllerActionView", "UIView", {{0, 44 + row * i}, {w, row}}));
        add(action, actionRow({{0, 0}, {w, row}}, actions[i], i == 2 ? rgb(1, 0.23, 0.19) : rgb(0, 0.48, 1), false));
    }
    // The cancel row is a separate rounded block placed directly in the window, not in the sheet,
    // and its title is bold.
    id cancel = add(window, viewOr("_UIAlertControlleriOSActionSheetCancelBackgroundView", "UIView",
                                   {{margin, cancelTop}, {w, row}}));
    round(cancel, 13);
    add(cancel, view("UIView", {{0, 0}, {w, row}}, color::whiteColor()));
    add(cancel, actionRow({{0, 0}, {w, row}}, "Cancel", rgb(0, 0.48, 1), true));
    return window;
}

}  // namespace scenes

// The Messages application: a conversation with a few balloons, the entry
// view and the app strip under it, drawn by ChatKit's views in the colours of
// the theme the application is given.
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include "common/Host.h"

#include <array>

namespace scenes {

using namespace kit;

namespace {

// Makes a view with no background colour, keeping the class's own.
id make(const char* className, CGRect frame) { return view(className, frame); }

}  // namespace

id buildMessages(CGSize screen) {
    id window = kit::window(screen, color::whiteColor());
    double w = screen.width, h = screen.height;
    // The layout may be null; it is still passed to the initialiser.
    id layout = host::lookUpClass("UICollectionViewFlowLayout") ? host::make("UICollectionViewFlowLayout") : nullptr;
    id transcript = nullptr;
    if (Class cls = host::lookUpClass("CKTranscriptCollectionView"))
        transcript = host::autorelease(
            send<id>(send<id>(cls, "alloc"), "initWithFrame:collectionViewLayout:", CGRect{{0, 0}, screen}, layout));
    else transcript = view("UIView", {{0, 0}, screen}, color::whiteColor());
    add(window, transcript);

    // The conversation's title bar: the contact's initials and name, and a
    // details button.
    id bar = add(window, make("CKNavigationBarCanvasView", {{0, 0}, {w, 96}}));
    // The title is set only when the bar made its own title view.
    if (id title = host::ivar(bar, "_titleView")) send<void>(title, "setText:", ns::string("Anna Reed \u203A"));
    id avatar = add(window, view("UIView", {{w / 2 - 20, 22}, {40, 40}}, rgb(0.62, 0.64, 0.7)));
    // A radius of half the 40-point size makes the avatar a circle.
    round(avatar, 20);
    add(avatar, label({{0, 0}, {40, 40}}, "AR", {16, true, color::whiteColor(), Align::Centre}));
    if (Class button = host::lookUpClass("UIButton")) {
        id details = send<id>(button, "buttonWithType:", 0L);
        send<void>(details, "setFrame:", CGRect{{w - 76, 30}, {64, 28}});
        // State 0 is UIControlStateNormal, so the title and colour apply in every state that has
        // no value of its own.
        send<void>(details, "setTitle:forState:", ns::string("Details"), 0UL);
        send<void>(details, "setTitleColor:forState:", grey(0.45), 0UL);
        add(window, details);
    }

    struct Balloon {
        const char* text;
        bool sent;
        double width, height;
    };
    constexpr std::array<Balloon, 5> balloons{{{"Are we still on for tonight?", false, 262, 36},
                                               {"Yes! Seven at the little place.", true, 282, 36},
                                               {"Perfect. I'll bring the book you wanted.", false, 262, 58},
                                               {"You're the best", true, 160, 36},
                                               {"See you there \u263A", false, 165, 36}}};
    double y = 110;
    add(window, label({{0, y}, {w, 16}}, "Today 18:02", {11, false, grey(0.55), Align::Centre}));
    // The first balloon starts at y 136, under the timestamp; each one moves y down by its height
    // plus 10, giving 136, 182, 228, 296 and 342.
    y += 26;
    for (const Balloon& b : balloons) {
        // Sent balloons are right-aligned 12 from the edge, e.g. x = 375 − 12 − 282 = 81; received
        // ones sit at x 12.
        double x = b.sent ? w - 12 - b.width : 12;
        id balloon = add(window, make("CKTextBalloonView", {{x, y}, {b.width, b.height}}));
        // Orientation 1 is used for sent balloons and 0 for received ones, and is set only when
        // the class answers the selector.
        if (host::respondsTo(balloon, sel("setOrientation:"))) send<void>(balloon, "setOrientation:", b.sent ? 1L : 0L);
        if (id text = host::ivar(balloon, "_textView")) send<void>(text, "setText:", ns::string(b.text));
        y += b.height + 10;
    }

    // The 48-point entry view ends at h − 68, where the 68-point app strip begins.
    add(window, make("CKMessageEntryView", {{0, h - 116}, {w, 48}}));
    add(window, make("CKBrowserSwitcherFooterView", {{0, h - 68}, {w, 68}}));
    return window;
}

}  // namespace scenes

// The Music application: the library's recently added albums and songs, the
// mini player above the tab bar and the now-playing card with its artwork,
// scrolling title and transport buttons.
#include "sim/apps/StockApps.h"
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include "sim/device/Device.h"

#include <array>

namespace scenes {

using namespace kit;

// The add-on that colours Music's now-playing screen after the artwork.
constexpr const char* kColorFlow = "ColorFlow4";

sim::Identity musicApplication() { return sim::apps::identityOf(sim::apps::kMusic); }

namespace {

id pink() { return rgb(1, 45 / 255.0, 85 / 255.0); }

// Text the application draws itself, in a drawing view.
const char kMiniPlayerKey = 0;

id drawn(id parent, CGRect frame, const std::string& text, double size, bool bold, id colour = nullptr) {
    id v = view("_TtCVV5Music4Text7Drawing4View", frame);
    if (!v) return add(parent, label(frame, text, {size, bold, colour}));
    send<void>(v, "setText:", ns::string(text));
    send<void>(v, "setTextColor:", colour ? colour : color::black());
    send<void>(v, "setFontSize:", size);
    send<void>(v, "setBold:", bold);
    return add(parent, v);
}

// A cell of the library: the cell, its content view, and a text stack in it.
id textStack(id parent, const char* cellClass, CGRect frame, CGRect stackFrame) {
    id cell = add(parent, viewOr(cellClass, "UIView", frame));
    id content = add(cell, view("UIView", {{0, 0}, frame.size}));
    return add(content, viewOr("_TtCV5Music4Text9StackView", "UIView", stackFrame));
}

// The application tints its transport glyphs black, or in the colour
// ColorFlow takes from the artwork when the device has it.
id transportButton(id parent, CGRect frame, const char* glyph, id tint) {
    id button = add(parent, view("Music.NowPlayingTransportButton", frame));
    if (!button) return add(parent, label(frame, glyph, {24, true, nullptr, Align::Centre}));
    send<void>(button, "setGlyph:", ns::string(glyph));
    send<void>(button, "setTintColor:", tint);
    return button;
}

// ColorFlow colours the now-playing card after the artwork.
bool withColorFlow() { return currentProcess().device().hasAddOn(kColorFlow); }

}  // namespace

id buildMusic(CGSize screen) {
    id window = kit::window(screen, color::whiteColor());
    double w = screen.width;
    id root = controllerView(window, "UIViewController", {{0, 0}, screen});
    send<void>(root, "setBackgroundColor:", color::whiteColor());
    add(root, label({{16, 24}, {w - 32, 40}}, "Library", {32, true}));
    add(root, label({{16, 66}, {w - 32, 22}}, "Recently Added", {19, true}));

    struct Album {
        const char* title;
        const char* artist;
        id colour;
    };
    std::array<Album, 2> albums{{{"Harbour Lights", "The Lanterns", rgb(0.2, 0.45, 0.7)},
                                 {"Slow Rivers", "Mara Vell", rgb(0.8, 0.5, 0.25)}}};
    double side = std::min((w - 48) / 2, 128.0);
    for (std::size_t i = 0; i < albums.size(); ++i) {
        CGRect frame{{16 + double(i) * (side + 16), 94}, {side, side + 40}};
        id stack = textStack(root, "_TtC5Music9AlbumCell", frame, {{0, side + 4}, {side, 36}});
        id art = add(send<id>(stack, "superview"), view("UIView", {{0, 0}, {side, side}}, albums[i].colour));
        round(art, 6);
        drawn(stack, {{0, 0}, {side, 18}}, albums[i].title, 13, false);
        drawn(stack, {{0, 18}, {side, 18}}, albums[i].artist, 13, false, grey(0.45));
    }
    double songsTop = 94 + side + 48;
    constexpr std::array<const char*, 2> songs{"Northern Line", "Paper Boats"};
    for (std::size_t i = 0; i < songs.size(); ++i) {
        CGRect frame{{16, songsTop + double(i) * 40}, {w - 32, 40}};
        id cell = add(root, viewOr("_TtC5Music23CompositeCollectionCell", "UIView", frame));
        id box = add(cell, view("UIView", {{0, 0}, frame.size}));
        drawn(box, {{0, 10}, {w - 32, 20}}, songs[i], 16, false);
        add(cell, view("UIView", {{0, 39.5}, {w - 32, 0.5}}, grey(0.85)));
    }

    // The mini player under the songs, and the now-playing card pulled up under it.
    double miniTop = songsTop + 84, cardTop = miniTop + 64;
    id card = add(root, viewOr("_TtCC5Music24NowPlayingViewController14CollectionView", "UIView",
                               {{0, cardTop}, {w, screen.height - cardTop}}));
    bool colorFlow = withColorFlow();
    send<void>(card, "setBackgroundColor:", colorFlow ? rgb(0.12, 0.25, 0.4) : color::whiteColor());
    id tint = colorFlow ? rgb(0.85, 0.92, 1) : color::black();
    round(card, 12);
    add(card, view("UIView", {{w / 2 - 18, 6}, {36, 5}}, grey(0.8)));
    double art = std::max(40.0, std::min(96.0, screen.height - cardTop - 150));
    id artwork = add(card, viewOr("Music.ArtworkComponentImageView", "UIImageView", {{16, 20}, {art, art}}));
    send<void>(artwork, "setImage:", send<id>(host::lookUpClass("UIImage"), "imageNamed:", ns::string("harbour")));
    id marquee = add(card, viewOr("_MPUMarqueeContentView", "UIView", {{28 + art, 30}, {w - 44 - art, 50}}));
    add(marquee, label({{0, 0}, {w - 44 - art, 24}}, "Northern Line", {19, true}));
    add(marquee, label({{0, 26}, {w - 44 - art, 22}}, "The Lanterns", {17, false, pink()}));
    double barTop = 32 + art;
    add(card, view("UIView", {{16, barTop}, {w - 32, 3}}, grey(0.85)));
    add(card, view("UIView", {{16, barTop}, {(w - 32) * 0.35, 3}}, grey(0.45)));
    double buttons = barTop + 20;
    transportButton(card, {{w / 2 - 120, buttons}, {64, 44}}, "\u25C0\u25C0", tint);
    transportButton(card, {{w / 2 - 32, buttons}, {64, 44}}, "\u25B6", tint);
    transportButton(card, {{w / 2 + 56, buttons}, {64, 44}}, "\u25B6\u25B6", tint);

    // The mini player above the card, as it sits above the tab bar.
    Class miniClass = host::lookUpClass("Music.MiniPlayerViewController");
    if (!miniClass) miniClass = host::lookUpClass("UIViewController");
    // The controller lives as long as the window shows its view, as a child
    // of the application's controllers does, so it sees every layout pass.
    id mini = host::autorelease(send<id>(send<id>(miniClass, "alloc"), "init"));
    host::setAssociated(window, &kMiniPlayerKey, mini, Association::Retain);
    id bar = send<id>(mini, "view");
    send<void>(bar, "setFrame:", CGRect{{0, miniTop}, {w, 64}});
    add(root, bar);
    // Its ground is the bars' light blur material, not an opaque grey.
    add(bar, view("_UIBarBackground", {{0, 0}, {w, 64}}));
    id thumb = add(bar, view("UIView", {{16, 10}, {44, 44}}, rgb(0.2, 0.45, 0.7)));
    round(thumb, 4);
    id title = drawn(bar, {{72, 22}, {w - 150, 20}}, "Northern Line", 16, false);
    if (host::respondsTo(mini, sel("setNowPlayingItemTitleLabel:"))) send<void>(mini, "setNowPlayingItemTitleLabel:", title);
    add(bar, label({{w - 80, 20}, {28, 24}}, "\u25B6", {20, true, nullptr, Align::Centre}));
    add(bar, label({{w - 44, 20}, {28, 24}}, "\u25B6\u25B6", {14, true, nullptr, Align::Centre}));
    send<void>(mini, "viewDidAppear:", true);
    send<void>(window, "layoutIfNeeded");
    return window;
}

}  // namespace scenes

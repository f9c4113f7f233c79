// The lock screen: wallpaper, clock, two short-look notifications, a widget
// and the media controls; and the same screen with one notification opened
// as a long look.
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include "common/Host.h"
#include "sim/materialkit/MaterialView.h"

namespace scenes {

using namespace kit;

namespace {

// Covers the window's bounds with a three-colour diagonal gradient from (0.2, 0) to (0.8, 1) in
// unit coordinates, and is added first so everything else lies over it.
void wallpaper(id window) {
    id wall = add(window, view("UIView", send<CGRect>(window, "bounds")));
    gradient(wall, {rgb(0.10, 0.16, 0.42), rgb(0.38, 0.22, 0.55), rgb(0.93, 0.52, 0.36)}, {0.2, 0}, {0.8, 1});
}

// Puts a bold one-line title at y 0 and a two-line body at y 20, both inset 12 on each side; for
// example, a 343-wide frame gives 319-wide labels.
id contentView(CGRect frame, const std::string& title, const std::string& body) {
    id c = view("NCNotificationContentView", frame);
    double w = frame.size.width;
    id primary = add(c, label({{12, 0}, {w - 24, 20}}, title, {15, true}));
    id secondary = add(c, label({{12, 20}, {w - 24, 38}}, body, {15, false, nullptr, Align::Left, 2}));
    // The ivars are filled so the content view's own methods find the labels they normally create.
    setIvar(c, "_primaryLabel", primary);
    setIvar(c, "_secondaryTextView", secondary);
    return c;
}

// A short-look platter: material background, overlays, header and content.
id shortLook(CGRect frame, const std::string& app, const std::string& when, id iconColour, const std::string& title,
             const std::string& body) {
    double w = frame.size.width, h = frame.size.height;
    id platter = view("NCNotificationShortLookView", frame);
    // Null when the class is missing; the caller's add then adds nothing.
    if (!platter) return nullptr;
    id background = add(platter, material({{0, 0}, {w, h}}, 1));
    assign(platter, "backgroundView", background);
    // The header overlay covers the top 36 points and the main overlay covers the rest, e.g. 64
    // points of a 100-point platter.
    id headerOverlay = add(platter, material({{0, 0}, {w, 36}}, sim::kHeaderOverlayOptions));
    id mainOverlay = add(platter, material({{0, 36}, {w, h - 36}}, sim::kBodyOverlayOptions));
    setIvar(platter, "_headerOverlayView", headerOverlay);
    setIvar(platter, "_mainOverlayView", mainOverlay);
    id head = add(platter, platterHeader(w, app, when, iconColour));
    setIvar(platter, "_headerContentView", head);
    // Content starts 2 points below the header and is h − 44 tall, e.g. 56 for h 100.
    id content = add(platter, contentView({{0, 38}, {w, h - 44}}, title, body));
    setIvar(platter, "_notificationContentView", content);
    // Clipping makes the overlays and the header follow the rounded corners.
    round(platter, 13);
    return platter;
}

void clock(id window, double width) {
    id date = add(window, view("SBFLockScreenDateView", {{0, 40}, {width, 120}}));
    // The time fills the top 86 points of the 120-point date view, and the subtitle sits under it
    // at y 86.
    id time = add(date, label({{0, 0}, {width, 86}}, "9:41", {76, false, color::whiteColor(), Align::Centre}));
    id day = add(date, label({{0, 86}, {width, 24}}, "Tuesday, 12 December", {20, false, color::whiteColor(),
                                                                                Align::Centre}));
    setIvar(date, "_timeLabel", time);
    setIvar(date, "_dateSubtitleView", day);
}

// Only the address of this constant is used, as a unique association key; its value plays no part.
const char kMediaPanelKey = 0;

// The lock screen's now-playing platter: a material platter holding the view
// of a media controls panel (style 3, as the lock screen shows it) with the
// header (artwork, song and artist), the transport and the volume slider.
id mediaControls(CGRect frame) {
    double w = frame.size.width;
    id item = view("SBDashBoardAdjunctItemView", frame);
    if (!item) return nullptr;
    id background = add(item, material({{0, 0}, frame.size}, 1));
    assign(item, "backgroundView", background);
    round(item, 13);
    // The panel's view lies over the material and draws no ground of its own.
    id panel = host::lookUpClass("MediaControlsPanelViewController") ? host::make("MediaControlsPanelViewController")
                                                                      : nullptr;
    // With no panel, the header, transport and slider are added to the item itself.
    id root = item;
    if (panel) {
        // The association keeps the controller alive as long as the item, because this function
        // holds it only in a local.
        host::setAssociated(item, &kMediaPanelKey, panel, Association::Retain);
        send<void>(panel, "setStyle:", 3L);
        root = add(item, send<id>(panel, "view"));
        // The panel's view is resized to fill the item from its origin.
        send<void>(root, "setFrame:", CGRect{{0, 0}, frame.size});
    }
    id header = add(root, view("MediaControlsHeaderView", {{0, 0}, {w, 70}}));
    id artwork = add(header, view("UIImageView", {{14, 12}, {46, 46}}, rgb(0.85, 0.33, 0.28)));
    round(artwork, 6);
    assign(header, "artworkView", artwork);
    id song = add(header, label({{72, 16}, {w - 90, 20}}, "Northern Lights", {15, true}));
    id artist = add(header, label({{72, 36}, {w - 90, 18}}, "The Evening Choir", {14, false, grey(0.4)}));
    setIvar(header, "_primaryLabel", song);
    setIvar(header, "_secondaryLabel", artist);
    // The panel learns of the header only when it exists; without it the header is just a subview.
    if (panel) send<void>(panel, "setHeaderView:", header);
    // The progress track is 4 points tall at y 78, with a fill of 40% of its width, e.g. 0.4 × 331
    // = 132.4 for w 359.
    id track = add(root, view("UIView", {{14, 78}, {w - 28, 4}}, grey(0.6, 0.5)));
    round(track, 2);
    add(track, view("UIView", {{0, 0}, {(w - 28) * 0.4, 4}}, grey(0.25)));
    const char* glyphs[] = {"\u25C0\u25C0", "\u275A\u275A", "\u25B6\u25B6"};
    for (int i = 0; i < 3; ++i)
        add(root, label({{w / 2 - 90 + i * 60.0, 92}, {60, 34}}, glyphs[i], {26, false, grey(0.1), Align::Centre}));
    id volume = add(root, view("MediaControlsVolumeContainerView", {{14, 136}, {w - 28, 20}}));
    id slider = add(volume, view("MediaControlsVolumeSlider", {{0, 8}, {w - 28, 4}}, grey(0.6, 0.5)));
    assign(volume, "volumeSlider", slider);
    // The 20-point thumb sits at 60% along the slider with y −8, so its centre (−8 + 10 = 2) lies
    // on the middle of the 4-point line.
    id thumb = add(slider, view("UIView", {{(w - 28) * 0.6, -8}, {20, 20}}, color::whiteColor()));
    // A radius of half the size makes a circle; clipping is off because the thumb has no subviews.
    round(thumb, 10, false);
    assign(slider, "thumbView", thumb);
    if (panel) send<void>(panel, "setVolumeContainerView:", volume);
    return item;
}

}  // namespace

// The platter header: app icon, app name and time.
id platterHeader(double width, const std::string& app, const std::string& when, id iconColour) {
    id h = view("MTPlatterHeaderContentView", {{0, 0}, {width, 36}});
    id icon = add(h, view("UIView", {{10, 9}, {20, 20}}, iconColour));
    round(icon, 5);
    // The title is width − 130 wide, so it ends before the date label at width − 90; e.g. for
    // width 359 it spans 38–267 and the date spans 269–349.
    id title = add(h, label({{38, 10}, {width - 130, 18}}, app, {13, false, grey(0.35)}));
    id date = add(h, label({{width - 90, 10}, {80, 18}}, when, {13, false, grey(0.35), Align::Right},
                           host::lookUpClass("BSUIRelativeDateLabel") ? "BSUIRelativeDateLabel" : "UILabel"));
    setIvar(h, "_titleLabel", title);
    setIvar(h, "_dateLabel", date);
    return h;
}

id buildLockScreen(CGSize screen) {
    id window = kit::window(screen, color::black());
    wallpaper(window);
    double w = screen.width, margin = 8;
    id dashboard = add(window, view("SBDashBoardView", {{0, 0}, screen}));
    // Without the dashboard class, the clock and platters go straight on the window.
    if (!dashboard) dashboard = window;
    clock(dashboard, w);
    // Two 100-point platters at y 178 and y 286 leave an 8-point gap between them; the media
    // controls sit 180 above the bottom and are 166 tall, leaving 14 points below.
    add(dashboard, shortLook({{margin, 178}, {w - 2 * margin, 100}}, "MESSAGES", "now", rgb(0.3, 0.85, 0.4), "Anna",
                             "Are we still on for dinner tonight? I booked a table for eight."));
    add(dashboard, shortLook({{margin, 286}, {w - 2 * margin, 100}}, "CALENDAR", "9:30", rgb(0.95, 0.3, 0.25),
                             "Design review", "Today at 10:00 in the north meeting room"));
    add(dashboard, mediaControls({{margin, screen.height - 180}, {w - 2 * margin, 166}}));
    return window;
}

id buildLongLook(CGSize screen) {
    id window = kit::window(screen, color::black());
    wallpaper(window);
    double w = screen.width, margin = 8;
    // Black at 35% alpha dims the wallpaper behind the opened notification.
    id dim = add(window, view("UIView", {{0, 0}, screen}, grey(0, 0.35)));
    (void)dim;
    double width = w - 2 * margin, top = 110;
    id longLook = add(window, view("NCNotificationLongLookView", {{margin, top}, {width, 360}}));
    // Without the long-look class, the scene is just the dimmed wallpaper.
    if (!longLook) return window;
    round(longLook, 13);
    id rubber = add(longLook, view("UIView", {{0, -20}, {width, 20}}, grey(0.97)));
    setIvar(longLook, "_topRubberbandingView", rubber);
    // The 44-point header, the 250-point content and the 66-point actions stack to fill the
    // 360-point height exactly.
    id headerHost = add(longLook, view("UIView", {{0, 0}, {width, 44}}, grey(0.97)));
    id head = add(headerHost, platterHeader(width, "MESSAGES", "now", rgb(0.3, 0.85, 0.4)));
    send<void>(head, "setBackgroundColor:", grey(0.97));
    setIvar(longLook, "_headerContentView", head);
    id contentHost = add(longLook, view("UIView", {{0, 44}, {width, 250}}, color::whiteColor()));
    id content = add(contentHost, contentView({{0, 10}, {width, 230}}, "Anna",
                                              "Are we still on for dinner tonight? I booked a table for eight at the "
                                              "little place by the river. Bring the book you promised!"));
    send<void>(content, "setBackgroundColor:", color::whiteColor());
    setIvar(longLook, "_notificationContentView", content);
    id actions = add(longLook, material({{0, 294}, {width, 66}}, 1));
    // A translucent grey view stands in when the material class is missing.
    if (!actions) actions = add(longLook, view("UIView", {{0, 294}, {width, 66}}, grey(0.95, 0.9)));
    add(actions, label({{0, 0}, {width, 66}}, "Reply", {18, false, rgb(0, 0.48, 1), Align::Centre}));
    setIvar(longLook, "_actionsBackgroundView", actions);
    return window;
}

}  // namespace scenes

// Instagram's feed: the header with the application's name, a row of
// stories, a post with its author, picture, actions and caption (text that
// Instagram draws itself in its string style's colours), and the tab bar of
// icon buttons under a hairline.
#include "sim/apps/OutsideApps.h"
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include <array>

namespace scenes {

using namespace kit;

// Returns the identity given for Instagram by the outside applications.
sim::Identity instagramApplication() { return sim::apps::instagram(); }

namespace {

// Loads the named image into a new image view; with asTemplate set it switches to rendering mode
// 2, UIKit's always-template mode, so the image is drawn in the inherited tint colour.
id imageView(id parent, CGRect frame, const char* imageName, bool asTemplate) {
    id v = add(parent, view("UIImageView", frame));
    id image = send<id>(host::lookUpClass("UIImage"), "imageNamed:", ns::string(imageName));
    if (asTemplate) image = send<id>(image, "imageWithRenderingMode:", 2L);
    send<void>(v, "setImage:", image);
    return v;
}

}  // namespace

id buildInstagramFeed(CGSize screen) {
    double w = screen.width;
    id window = kit::window(screen, color::whiteColor());
    id root = controllerView(window, "UIViewController", {{0, 0}, screen});
    send<void>(root, "setBackgroundColor:", color::whiteColor());
    send<void>(root, "setTintColor:", grey(0.15));  // Instagram's glyphs are near black
    id header = add(root, view("IGMainAppHeaderView", {{0, 20}, {w, 44}}, color::whiteColor()));
    add(header, label({{0, 8}, {w, 28}}, "Instagram", {22, true, nullptr, Align::Centre}));
    // The hairline at 63.5 ends exactly at 64, the header's bottom (20 + 44).
    add(root, view("UIView", {{0, 63.5}, {w, 0.5}}, grey(0.86)));

    constexpr std::array<const char*, 4> stories{{"you", "mara", "tidewater", "jonas"}};
    for (std::size_t i = 0; i < stories.size(); ++i) {
        // Each story takes 78 points, a 62-point ring plus a 16-point gap, so the fourth starts at
        // x = 246.
        double x = 12 + 78 * double(i);
        id ring = add(root, view("UIView", {{x, 72}, {62, 62}}, rgb(0.85, 0.2, 0.45)));
        round(ring, 31);
        // The face is inset 3 points to leave a coloured ring, and its red rises by 0.15 per
        // story, reaching 0.75 for the fourth.
        id face = add(ring, view("UIView", {{3, 3}, {56, 56}}, rgb(0.3 + 0.15 * double(i), 0.5, 0.6)));
        round(face, 28);
        add(root, label({{x - 6, 136}, {74, 14}}, stories[i], {11, false, nullptr, Align::Centre}));
    }
    add(root, view("UIView", {{0, 157.5}, {w, 0.5}}, grey(0.86)));

    id author = add(root, view("IGListItemView", {{0, 158}, {w, 48}}));
    id avatar = add(author, view("UIView", {{12, 8}, {32, 32}}, rgb(0.3, 0.5, 0.6)));
    round(avatar, 16);
    setIvar(author, "_leadingContent", avatar);
    add(author, label({{52, 14}, {w - 64, 20}}, "tidewater", {14, true}));

    // The picture is four fifths of the width high; at w = 390 that is 312, so the action row
    // starts at y = 524.
    add(root, view("UIView", {{0, 206}, {w, w * 0.8}}, rgb(0.35, 0.6, 0.75)));
    double y = 206 + w * 0.8 + 6;
    constexpr std::array<const char*, 3> actions{{"heart", "comment", "share"}};
    // The three action images are template images, so they take the root's grey(0.15) tint rather
    // than their own colours.
    for (std::size_t i = 0; i < actions.size(); ++i) imageView(root, {{12 + 40 * double(i), y}, {28, 28}}, actions[i], true);
    y += 36;
    // A fresh string style, autoreleased, is given to the caption view along with its text, which
    // begins with the author's name.
    id style = host::autorelease(send<id>(host::lookUpClass("IGStringStyle"), "new"));
    id caption = add(root, view("IGCoreTextView", {{12, y}, {w - 24, 40}}));
    send<void>(caption, "setText:", ns::string("tidewater Low tide at sunrise, the harbour all to ourselves."));
    send<void>(caption, "setTextStyle:", style);

    double bar = screen.height - 49;
    add(root, view("UIView", {{0, bar - 0.5}, {w, 0.5}}, grey(0.86)));
    id tabs = add(root, view("UIView", {{0, bar}, {w, 49}}, color::whiteColor()));
    // The tab glyphs are Instagram's own black artwork.
    constexpr int kTabs = 5;
    // Five equal buttons; each 24-point glyph is centred, and only the last one gets radius 12,
    // half its side, which makes it round.
    double step = w / kTabs;
    for (int i = 0; i < kTabs; ++i) {
        id button = add(tabs, view("IGTabBarButton", {{step * i, 0}, {step, 49}}));
        id glyph = add(button, view("UIView", {{step / 2 - 12, 12}, {24, 24}}, grey(0.1)));
        round(glyph, i == kTabs - 1 ? 12 : 4);
    }
    statusBar(window, w);
    send<void>(window, "layoutIfNeeded");
    return window;
}

}  // namespace scenes

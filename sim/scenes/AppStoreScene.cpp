// The App Store's product page: the application's header with its offer
// button, its ratings, the description with its "more" button fading the
// text out, a review card, the information rows, a shelf of other
// applications and the tab bar.
#include "sim/apps/StockApps.h"
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include <array>

namespace scenes {

using namespace kit;

sim::Identity appStoreApplication() { return sim::apps::identityOf(sim::apps::kAppStore); }

namespace {

// The tint as an RGB colour: 122/255 green and full blue.
id blue() { return rgb(0, 122 / 255.0, 1); }

const char* const kShelfView =
    "_TtGC8AppStore19HorizontalShelfViewGCS_24PresenterShelfDataSourceC11AppStoreKit13PagePresenter__";

id icon(id parent, CGRect frame, id colour, const char* letter) {
    id v = add(parent, view("UIView", frame, colour));
    round(v, frame.size.width * 0.225);
    add(v, label({{0, 0}, frame.size}, letter, {frame.size.width * 0.45, true, color::whiteColor(), Align::Centre}));
    return v;
}

}  // namespace

id buildAppStoreProduct(CGSize screen) {
    id window = kit::window(screen, color::whiteColor());
    double w = screen.width;
    id page = controllerView(window, "UIViewController", {{0, 0}, screen});
    send<void>(page, "setBackgroundColor:", color::whiteColor());
    add(page, label({{8, 24}, {120, 20}}, "\u2039 Search", {17, false, blue()}));

    icon(page, {{16, 54}, {96, 96}}, rgb(0.1, 0.55, 0.6), "T");
    add(page, label({{124, 56}, {w - 140, 26}}, "Tidewater", {22, true}));
    add(page, label({{124, 82}, {w - 140, 20}}, "Tides and coastal weather", {15, false, grey(0.45)}));
    id offer = add(page, view("AppStore.OfferButton", {{124, 118}, {74, 28}}));
    add(offer, label({{0, 0}, {74, 28}}, "GET", {15, true, blue(), Align::Centre}));

    // Three columns of w/3: the rating on the left, the rank centred, and the age rating
    // right-aligned and pulled in by 16.
    add(page, label({{16, 160}, {w / 3, 20}}, "4.7 \u2605\u2605\u2605\u2605\u2605", {15, true, grey(0.45)}));
    add(page, label({{w / 3, 160}, {w / 3, 20}}, "#3 Weather", {15, true, grey(0.45), Align::Centre}));
    add(page, label({{2 * w / 3 - 16, 160}, {w / 3, 20}}, "4+", {15, true, grey(0.45), Align::Right}));
    add(page, view("UIView", {{16, 190}, {w - 32, 0.5}}, grey(0.8)));

    // The description, cut off by the "more" button's fade.
    id text = add(page, view("AppStore.ExpandableTextView", {{16, 198}, {w - 32, 40}}));
    add(text, label({{0, 0}, {w - 32, 40}},
                    "Tide tables for every harbour on the coast, with wind, swell and sunrise at a glance.",
                    {15, false, nullptr, Align::Left, 2}));
    // The button sits at the right edge over the description's second line (220 lies inside 198 to
    // 238).
    id more = add(page, view("AppStore.FadeInDynamicTypeButton", {{w - 16 - 80, 220}, {80, 18}}));
    add(more, label({{36, 0}, {44, 18}}, "more", {15, false, blue(), Align::Right}));

    add(page, label({{16, 248}, {w - 32, 24}}, "Ratings & Reviews", {20, true}));
    id review = add(page, view("AppStore.ProductReviewCollectionViewCell", {{16, 278}, {w - 32, 92}}));
    id background = add(review, view("UIView", {{0, 0}, {w - 32, 92}}, grey(0.95)));
    round(background, 10);
    id content = add(review, view("UIView", {{0, 0}, {w - 32, 92}}));
    id stars = add(content, view("UIView", {{12, 34}, {80, 16}}));
    add(stars, label({{0, 0}, {80, 16}}, "\u2605\u2605\u2605\u2605\u2605", {13, false, rgb(1, 0.58, 0)}));
    add(content, label({{12, 10}, {w - 56, 22}}, "Never miss low tide", {16, true}));
    add(content, label({{12, 52}, {w - 56, 36}}, "Exactly what I needed for the morning walks on the flats.",
                       {14, false, nullptr, Align::Left, 2}));
    // The views are first added as subviews, then handed to the cell's background, content and
    // rating setters.
    send<void>(review, "setBackgroundView:", background);
    send<void>(review, "setContentView:", content);
    send<void>(review, "setRatingView:", stars);

    double infoTop = 382;
    id detail = add(page, view("AppStore.DetailCollectionViewCell", {{16, infoTop}, {w - 32, 30}}));
    id seller = add(detail, label({{0, 6}, {120, 20}}, "Seller", {15, false, grey(0.55)}));
    add(detail, label({{120, 6}, {w - 152, 20}}, "Harbour Apps Ltd", {15, false, nullptr, Align::Right}));
    send<void>(detail, "setTitleLabel:", seller);

    double shelfTop = infoTop + 40;
    // The shelf is built only if its 96 points end above the tab bar. shelfTop is 422, so 518 must
    // be below height − 49: true for 568 (519), false for 480 (431).
    if (shelfTop + 96 < screen.height - 49) {
        add(page, label({{16, shelfTop}, {w - 32, 22}}, "You Might Also Like", {20, true}));
        id shelf = add(page, view(kShelfView, {{0, shelfTop + 26}, {w, 64}}));
        send<void>(shelf, "setBackgroundColor:", color::whiteColor());
        std::array<id, 4> colours{rgb(0.9, 0.3, 0.3), rgb(0.3, 0.6, 0.9), rgb(0.95, 0.7, 0.2), rgb(0.4, 0.75, 0.4)};
        constexpr std::array<const char*, 4> letters{"W", "S", "G", "M"};
        // The 60-wide icons step by 72, leaving 12 between them.
        for (std::size_t i = 0; i < colours.size(); ++i)
            icon(shelf, {{16 + double(i) * 72, 0}, {60, 60}}, colours[i], letters[i]);
    }

    // The tab bar takes the last 49 points. Its fill view is also stored in the _backdropView
    // ivar.
    id tabs = add(page, view("SKUITabBarBackgroundView", {{0, screen.height - 49}, {w, 49}}));
    id backdrop = add(tabs, view("UIView", {{0, 0}, {w, 49}}, grey(0.97)));
    setIvar(tabs, "_backdropView", backdrop);
    add(tabs, view("UIView", {{0, 0}, {w, 0.5}}, grey(0.7)));
    constexpr std::array<const char*, 5> items{"Today", "Games", "Apps", "Updates", "Search"};
    // Equal tab slots of w/5, for example 75 on a 375-wide screen. Only the last item, Search, is
    // tinted blue.
    double step = w / double(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        add(tabs, label({{step * double(i), 28}, {step, 14}}, items[i],
                        {10, false, i == 4 ? blue() : grey(0.55), Align::Centre}));
    send<void>(window, "layoutIfNeeded");
    return window;
}

}  // namespace scenes

// The stock applications' rows, a table of cases per family: what each row
// styles at layout in dark and in light mode, and what a switch restores.
#include "tests/app_stock/StockFixture.h"

#include <functional>

namespace {

using namespace sim::apps;
using stock_test::StockFixture;

// The case lambdas below receive the fixture as a plain StockFamilies&, and a test body, being a
// derived class, may reach protected members only through its own type. These using-declarations
// make view and attach public so the lambdas can build and attach views.
class StockFamilies : public StockFixture {
public:
    using StockFixture::attach;
    using StockFixture::view;
};


// Invert with a change listener: dark layout inverts the target, a switch to
// light clears it, a switch back inverts it again; a light layout leaves it.
TEST_F(StockFamilies, InvertingRowsFollowEverySwitch) {
    // One row per case: the application to open, the class to build, and how to find the layer
    // that the row's filter lands on.
    struct Case {
        StockApp app;
        const char* className;
        // Runs before layout, so any sub-view it installs is already in place when the row styles
        // the view.
        std::function<id(StockFamilies&, id)> target;  // the layer the row inverts
    };
    // Most rows filter the view's own layer.
    auto own = [](StockFamilies&, id v) { return layerOf(v); };
    const Case cases[] = {
        {kAppStore, "AppStore.SearchActionButton", own},
        {kAppStore, "SKUITextBoxView", own},
        {kAppStore, "SKUIAttributedStringView", own},
        {kAppStore, "AppStore.OfferButton", [](StockFamilies&, id v) { return send<id>(v, sel("outlineShape")); }},
        {kAppStore, "Tea.TagView",
         [](StockFamilies& t, id v) {
             // The tag inverts its image view's layer, not its own, so an image view has to be
             // installed before layout for there to be anything to check.
             id image = t.view("UIImageView");
             send<void>(v, sel("setImageView:"), image);
             return layerOf(image);
         }},
        {kSettings, "PSPasscodeField", own},
        {kPhone, "PHHandsetDialerDeleteButton", own},
        {kNews, "FRAsyncTextLabel", own},
        {kHealth, "_WDMonthTitleView", own},
        {kMessageCompose, "CKGradientView", own},
        {kMessageCompose, "CKTextBalloonView", own},
        {kMessageCompose, "CKBalloonTextView", own},
        {kMessageCompose, "CKTextComponentView", own},
    };
    // Each case opens its application twice. The first launch is dark: lay out, switch light, then
    // switch dark again on the same view. The second is a fresh light launch, where layout alone
    // must add no filter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        open(c.app, true);
        id v = view(c.className, {{0, 0}, {80, 30}});
        id layer = c.target(*this, v);
        layout(v);
        EXPECT_TRUE(inverted(layer));
        switchApps(false);
        // The change listener must remove the filter on disable; it is not enough that a later
        // layout would.
        EXPECT_TRUE(clearOfFilters(layer));
        switchApps(true);
        EXPECT_TRUE(inverted(layer));

        // A new view is needed here because the earlier one carries state from the dark launch.
        open(c.app, false);
        id light = view(c.className, {{0, 0}, {80, 30}});
        id lightLayer = c.target(*this, light);
        layout(light);
        EXPECT_TRUE(clearOfFilters(lightLayer));
    }
}

// The title button inverts both labels but gives back only the subtitle; the
// map view loses its background; the week rows carry a blue monochrome
// filter after the inversion.
TEST_F(StockFamilies, InvertingRowsWithTheirOwnExtras) {
    // The subtitle is set before layout so the row sees it. The title comes from the button's own
    // getter.
    open(kShortcuts, true);
    id button = view("WFModuleTitleButton", {{0, 0}, {120, 40}});
    id subtitle = view("UILabel");
    send<void>(button, sel("setSubtitleLabel:"), subtitle);
    id title = send<id>(button, sel("titleLabel"));
    layout(button);
    EXPECT_TRUE(inverted(layerOf(title)));
    EXPECT_TRUE(inverted(layerOf(subtitle)));
    switchApps(false);
    // Disable clears only the subtitle's filter; the title stays inverted in light mode.
    EXPECT_TRUE(inverted(layerOf(title)));
    EXPECT_TRUE(clearOfFilters(layerOf(subtitle)));

    open(kMaps, true);
    id map = view("MKBasicMapView", {{0, 0}, {100, 100}});
    // A background is given before layout so that its removal (backgroundOf answering nullptr) can
    // be observed.
    send<void>(map, sel("setBackgroundColor:"), color::white(0.9, 1));
    layout(map);
    EXPECT_TRUE(inverted(layerOf(map)));
    EXPECT_EQ(backgroundOf(map), nullptr);
    switchApps(false);
    EXPECT_TRUE(clearOfFilters(layerOf(map)));

    open(kHealth, true);
    id week = view("WDMonthWeekView", {{0, 0}, {300, 40}});
    layout(week);
    // The order matters: inversion first, monochrome second. Index 1 below relies on it.
    EXPECT_EQ(layerFilters(layerOf(week)), (std::vector<std::string>{"colorInvert", "colorMonochrome"}));
    id monochrome = ns::items(send<id>(layerOf(week), sel("filters")))[1];
    EXPECT_EQ(color::components(color::fromCGColor(send<id>(monochrome, sel("valueForKey:"), ns::string("inputColor")))),
              (color::RGBA{0, 0, 1, 1}));
    // The listener removes both filters on disable.
    switchApps(false);
    EXPECT_TRUE(clearOfFilters(layerOf(week)));
    switchApps(true);
    monochrome = ns::items(send<id>(layerOf(week), sel("filters")))[1];
    // After a re-enable the monochrome filter carries no inputColor, so the blue is set only at
    // layout, not by the enable handler.
    EXPECT_EQ(send<id>(monochrome, sel("valueForKey:"), ns::string("inputColor")), nullptr);  // its default
}

// Background with a change listener: the dark look at a dark layout and on
// enable, the light look on disable.
TEST_F(StockFamilies, BackgroundRowsSwitchBetweenTheirTwoLooks) {
    // The fields are: the application, the class, whether the class is a view controller, set-up
    // before layout, and a check of the look.
    struct Case {
        StockApp app;
        const char* className;
        bool controller;
        std::function<void(StockFamilies&, id)> prepare;
        // looks(v, true) checks the dark look, looks(v, false) the light one.
        std::function<bool(id, bool)> looks;  // the row's look for dark / light
    };
    auto none = [](StockFamilies&, id) {};
    // This builds a looks check from two colour makers. They are called at check time, so primary
    // is read under the current profile, not captured once.
    auto backgroundIs = [](id (*colour)(), id (*lightColour)()) {
        return [colour, lightColour](id v, bool dark) {
            return same(backgroundOf(v), dark ? colour() : lightColour());
        };
    };
    const Case cases[] = {
        {kPhone, "PHHandsetDialerView", false, none, backgroundIs(&primary, [] { return color::white(1, 1); })},
        {kSettings, "PSBulletedPINView", false, none, backgroundIs(&primary, [] { return color::white(0, 0); })},
        {kAppStore, "AppStore.SearchBar", false, none, backgroundIs(&primary, &primary)},
        {kAppStore,
         "_TtGC8AppStore19HorizontalShelfViewGCS_24PresenterShelfDataSourceC11AppStoreKit13PagePresenter__", false,
         none, backgroundIs(&primary, &color::whiteColor)},
        {kSettings, "PLWallpaperButton", false,
         [](StockFamilies& t, id v) { send<void>(v, sel("setBackdropView:"), t.view("UIView")); },
         [](id v, bool dark) {
             // Two conditions must both hold: the backdrop is hidden exactly while dark, and the
             // background is secondary while dark and white(0,0) while light.
             return hidden(send<id>(v, sel("backdropView"))) == dark &&
                    same(backgroundOf(v), dark ? secondary() : color::white(0, 0));
         }},
        {kSettings, "STKBubbleBackgroundView", false,
         [](StockFamilies&, id v) { send<void>(v, sel("setBackgroundColor:"), color::whiteColor()); },
         backgroundIs(&secondary, &color::whiteColor)},
        {kAppStore, "AppStore.ProductReviewCollectionViewCell", false,
         [](StockFamilies& t, id v) {
             // Three sub-views are installed so the check can require every one of them to follow
             // the mode.
             for (const char* setter : {"setBackgroundView:", "setContentView:", "setRatingView:"})
                 send<void>(v, sel(setter), t.view("UIView"));
         },
         [](id v, bool dark) {
             // A single sub-view in the wrong colour fails the row.
             bool all = true;
             for (const char* getter : {"backgroundView", "contentView", "ratingView"})
                 all = all && same(backgroundOf(send<id>(v, sel(getter))), dark ? primary() : color::white(1, 1));
             return all;
         }},
        {kContacts, "CNContactContentViewController", true,
         [](StockFamilies& t, id c) {
             // Controllers get their sub-views through setters before didLayout, since their rows
             // act on those views rather than on a layout of their own.
             send<void>(c, sel("setDisplayHeaderOverflowView:"), t.view("UIView"));
             send<void>(c, sel("setActionsWrapperView:"), t.view("UIView"));
         },
         [](id c, bool dark) {
             return hidden(send<id>(c, sel("displayHeaderOverflowView"))) == dark &&
                    same(backgroundOf(send<id>(c, sel("actionsWrapperView"))), dark ? primary() : color::whiteColor());
         }},
        {kWallet, "PKPassGroupsViewController", true,
         [](StockFamilies& t, id c) { host::setIvar(c, "_footerBackground", t.view("UIView")); },
         [](id c, bool dark) {
             return hidden(host::ivar(c, "_footerBackground")) == dark &&
                    same(backgroundOf(viewOf(c)), dark ? primary() : color::whiteColor());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        open(c.app, true);
        // A controller is built with controller() and driven by didLayout. A view gets a 200×60
        // frame and a plain layout.
        id v = c.controller ? controller(c.className) : view(c.className, {{0, 0}, {200, 60}});
        c.prepare(*this, v);
        c.controller ? didLayout(v) : layout(v);
        // The look is checked three times so that the switch back to dark is proven to restore the
        // dark look through the listener, not only through layout.
        EXPECT_TRUE(c.looks(v, true)) << "dark layout";
        switchApps(false);
        EXPECT_TRUE(c.looks(v, false)) << "switched to light";
        switchApps(true);
        EXPECT_TRUE(c.looks(v, true)) << "switched back to dark";
    }
}

// The search bar's layer loses its compositing filter while dark.
TEST_F(StockFamilies, SearchBarDropsItsCompositingFilter) {
    open(kAppStore, true);
    id bar = view("AppStore.SearchBar");
    // The filter is set before layout so the test can see the row drop it.
    send<void>(layerOf(bar), sel("setCompositingFilter:"), ns::string("luminanceToAlpha"));
    layout(bar);
    EXPECT_EQ(send<id>(layerOf(bar), sel("compositingFilter")), nullptr);
}

// The title of a detail row is light while dark and primary while light.
TEST_F(StockFamilies, DetailRowTitleFollowsTheMode) {
    open(kAppStore, true);
    id cell = view("AppStore.DetailCollectionViewCell", {{0, 0}, {200, 30}});
    id title = view("UILabel");
    send<void>(cell, sel("setTitleLabel:"), title);
    layout(cell);
    // Light is checked as a green component of at least 0.9 rather than an exact colour.
    EXPECT_GE(color::components(send<id>(title, sel("textColor"))).g, 0.9);
    switchApps(false);
    EXPECT_TRUE(same(send<id>(title, sel("textColor")), primary()));
}

// The shortcut editors are primary at a dark layout, inverted on enable, and
// take white from their setter while light.
TEST_F(StockFamilies, ShortcutEditorsInvertOnEnableAndAreWhiteWhileLight) {
    for (const char* className : {"WFTextTokenEditorView", "WFModuleView"}) {
        SCOPED_TRACE(className);
        open(kShortcuts, true);
        id v = view(className);
        layout(v);
        // At a dark layout the editors take primary as their background, not an inversion.
        EXPECT_TRUE(same(backgroundOf(v), primary()));
        switchApps(false);
        EXPECT_TRUE(clearOfFilters(layerOf(v)));
        // While light, the setter substitutes white for whatever is asked: red in, white out. The
        // result is compared by identity with ==, not by components.
        send<void>(v, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 1));
        EXPECT_TRUE(backgroundOf(v) == color::whiteColor());
        switchApps(true);
        // Enable inverts, where a dark layout gave primary; the two dark paths differ.
        EXPECT_TRUE(inverted(layerOf(v)));
    }
}

// Hide with a change listener.
TEST_F(StockFamilies, HidingRowsHideWhileDarkAndShowWhenLight) {
    struct Case {
        StockApp app;
        const char* className;
        // Returns the view that the row hides, which is either the view itself or a sub-view
        // installed here.
        std::function<id(StockFamilies&, id)> target;
    };
    const Case cases[] = {
        {kWallet, "PKWelcomeView", [](StockFamilies& t, id v) { return t.attach(v, "_backgroundView", t.view("UIView")); }},
        {kNews, "FRCollectionBackgroundReusableView", [](StockFamilies&, id v) { return v; }},
        {kNews, "FRSearchResultsSectionHeaderView",
         [](StockFamilies& t, id v) {
             id background = t.view("UIView");
             send<void>(v, sel("setBackgroundView:"), background);
             return background;
         }},
        {kPhotos, "PUPhotosSectionHeaderView",
         [](StockFamilies& t, id v) { return t.attach(v, "_backdropView", t.view("UIView")); }},
    };
    // The same three steps as the background rows: hidden after dark layout, shown on disable,
    // hidden again on enable.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        open(c.app, true);
        id v = view(c.className);
        id target = c.target(*this, v);
        layout(v);
        EXPECT_TRUE(hidden(target));
        switchApps(false);
        EXPECT_FALSE(hidden(target));
        switchApps(true);
        EXPECT_TRUE(hidden(target));
    }
    // The photos header's backdrop also fades: out on enable, back on disable.
    id header = view("PUPhotosSectionHeaderView");
    id backdrop = attach(header, "_backdropView", view("UIView"));
    layout(header);
    // Layout alone leaves alpha at 1. The fade comes only from the enable handler, hence the
    // switch off and then on before alpha reads 0.
    EXPECT_DOUBLE_EQ(alpha(backdrop), 1.0);
    switchApps(false);
    switchApps(true);
    EXPECT_DOUBLE_EQ(alpha(backdrop), 0.0);
    switchApps(false);
    EXPECT_DOUBLE_EQ(alpha(backdrop), 1.0);
}

// Colour through handlers and accessors only: nothing at layout, primary
// read and set while dark, white on disable. The kit's bubble uses secondary
// and keeps its getter.
TEST_F(StockFamilies, HeaderAndOrganizerColoursComeOnlyThroughHandlersAndAccessors) {
    struct Case {
        StockApp app;
        const char* className;
    };
    // For each class: layout adds nothing, but the getter answers primary while dark. On disable
    // the getter answers white. While light the setter keeps the asked grey 0.9. On re-enable the
    // getter answers primary again.
    for (const Case& c : {Case{kContacts, "CNContactHeaderDisplayView"}, Case{kContacts, "CNContactHeaderEditView"},
                          Case{kTV, "_TVOrganizerView"}}) {
        SCOPED_TRACE(c.className);
        open(c.app, true);
        id v = view(c.className);
        layout(v);
        EXPECT_TRUE(same(backgroundOf(v), primary()));  // read while dark
        switchApps(false);
        // Compared by identity with the white colour object, not by components.
        EXPECT_TRUE(backgroundOf(v) == color::whiteColor());
        send<void>(v, sel("setBackgroundColor:"), color::white(0.9, 1));
        EXPECT_TRUE(same(backgroundOf(v), color::white(0.9, 1)));
        switchApps(true);
        EXPECT_TRUE(same(backgroundOf(v), primary()));
    }
}

// Views that never lay out or move, and backgrounds that are ignored.
TEST_F(StockFamilies, SuppressedAccessorsKeepTheirViewsAsTheyAre) {
    open(kPhotos, true);
    id overlay = view("PXRoundedCornerOverlayView", {{0, 0}, {50, 50}});
    // The overlay ignores setFrame:, so its width stays at the 50 it was built with.
    send<void>(overlay, sel("setFrame:"), CGRect{{10, 10}, {200, 200}});
    EXPECT_EQ(send<CGRect>(overlay, sel("frame")).size.width, 50);
    id sharing = view("PUPhotosSharingSelectionView");
    send<void>(sharing, sel("setBackgroundColor:"), color::white(1, 1));
    // The sharing view's setter stores nothing.
    EXPECT_EQ(backgroundOf(sharing), nullptr);

    open(kAppStore, true);
    id footer = view("AppStore.FooterLockupView", {{0, 0}, {50, 50}});
    send<void>(footer, sel("setFrame:"), CGRect{{0, 0}, {300, 80}});
    EXPECT_EQ(send<CGRect>(footer, sel("frame")).size.width, 50);
    id palette = view("AppStore.PaletteBackgroundView", {{0, 0}, {50, 50}});
    send<void>(palette, sel("setFrame:"), CGRect{{0, 0}, {300, 80}});
    // The palette's setFrame: passes, so its width becomes 300. Suppression applies to chosen
    // classes only.
    EXPECT_EQ(send<CGRect>(palette, sel("frame")).size.width, 300);
    id text = view("AppStore.ExpandableTextView");
    send<void>(text, sel("setBackgroundColor:"), color::white(1, 1));
    EXPECT_EQ(backgroundOf(text), nullptr);
    for (const char* className : {"SKUITextBoxView", "SKUIAttributedStringView"}) {
        id box = view(className);
        send<void>(box, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 1));
        // Red is asked, but white(1,1) is what the box holds.
        EXPECT_TRUE(same(backgroundOf(box), color::white(1, 1))) << className;
    }

    // Music is opened light: the collection view's background is forced clear whatever the mode.
    open(kMusic, false);
    id collection = view("_TtCC5Music24NowPlayingViewController14CollectionView");
    send<void>(collection, sel("setBackgroundColor:"), color::white(1, 1));
    // Checked by identity against color::clear().
    EXPECT_TRUE(backgroundOf(collection) == color::clear());
}

}  // namespace

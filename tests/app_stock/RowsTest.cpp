// Rows that act at each call without a listener: the keypad's digit artwork,
// the "more" button's colour square, the tagged list container, Music's
// self-drawn text and transport buttons (with and without ColorFlow), the
// package manager's pages, Mail's compose view, and private getters that an
// object may lack.
#include "tests/app_stock/StockFixture.h"

namespace {

using namespace sim::apps;
using stock_test::StockFixture;

class StockRows : public StockFixture {};

std::string imageName(bool white) {
    id image = send<id>(host::asObject(host::lookUpClass("TPNumberPadButton")),
                        sel("imageForCharacter:highlighted:whiteVersion:"), unsigned('7'), false, white);
    return ns::utf8(send<id>(image, sel("name")));
}

TEST_F(StockRows, KeypadAsksForWhiteDigitsWhileDark) {
    open(kPhone, true);
    EXPECT_EQ(imageName(false), "TPNumberPad-7-white");
    switchApps(false);
    EXPECT_EQ(imageName(false), "TPNumberPad-7");
    EXPECT_EQ(imageName(true), "TPNumberPad-7-white");
}

id square(id button) { return send<id>(button, sel("colorSquare")); }

// The "more" button's square: made at the first layout, at the back,
// untouchable; shown in primary while dark; hidden while light, even when
// the first layout is a light one.
TEST_F(StockRows, FadeButtonSquareShowsOnlyWhileDark) {
    open(kAppStore, false);
    id button = view("AppStore.FadeInDynamicTypeButton", {{0, 0}, {80, 18}});
    send<void>(button, sel("addSubview:"), view("UILabel"));
    layout(button);
    id made = square(button);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(hidden(made));
    EXPECT_EQ(ns::items(send<id>(button, sel("subviews")))[0], made);
    EXPECT_FALSE(send<bool>(made, sel("isUserInteractionEnabled")));
    EXPECT_EQ(send<CGRect>(made, sel("frame")).size.width, 80);

    switchApps(true);
    layout(button);
    EXPECT_FALSE(hidden(made));
    EXPECT_TRUE(same(backgroundOf(made), primary()));
    id colours = send<id>(send<id>(button, sel("fadeLayer")), sel("colors"));
    ASSERT_EQ(ns::count(colours), 2u);
    EXPECT_DOUBLE_EQ(color::alpha(color::fromCGColor(ns::items(colours)[0])), 0.0);
    EXPECT_TRUE(same(color::fromCGColor(ns::items(colours)[1]), primary()));

    switchApps(false);
    EXPECT_TRUE(same(backgroundOf(made), color::white(1, 1)));
    colours = send<id>(send<id>(button, sel("fadeLayer")), sel("colors"));
    EXPECT_TRUE(same(color::fromCGColor(ns::items(colours)[1]), color::white(1, 1)));
    layout(button);
    EXPECT_TRUE(hidden(made));
    EXPECT_EQ(backgroundOf(button), nullptr);  // its own background is never set
}

// The container tagged 12346789 loses its table views in both modes; others
// are untouched.
TEST_F(StockRows, TaggedListContainerRemovesItsTableViews) {
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open(kSettings, dark);
        for (long tag : {12346789L, 0L}) {
            id container = view("PSListContainerView", {{0, 0}, {300, 400}});
            send<void>(container, sel("setTag:"), tag);
            id table = view("UITableView");
            id plain = view("UIView");
            send<void>(container, sel("addSubview:"), table);
            send<void>(container, sel("addSubview:"), plain);
            layout(container);
            bool removed = tag == 12346789;
            EXPECT_EQ(send<id>(table, sel("superview")) == nullptr, removed) << tag;
            EXPECT_EQ(hidden(table), removed);
            EXPECT_EQ(send<id>(plain, sel("superview")), container);

            send<void>(container, sel("setBackgroundColor:"), color::white(0.9, 1));
            bool recoloured = removed && dark;
            EXPECT_EQ(same(backgroundOf(container), primary()), recoloured) << tag;
        }
    }
}

// Music's text views are inverted by the class of the cell they sit in:
// the superview's superview of a stack view names an album, a search
// result, a playlist, a person or a song; that of a drawing view a
// composite. While light their filters are cleared, so black text stays on
// the light library.
TEST_F(StockRows, MusicTextIsInvertedInItsCellsOnlyWhileDark) {
    struct Case {
        const char* view;
        const char* cell;
        bool inverts;
    };
    const Case cases[] = {
        {"_TtCV5Music4Text9StackView", "_TtC5Music9AlbumCell", true},
        {"_TtCV5Music4Text9StackView", "_TtC5Music16SearchResultCell", true},
        {"_TtCV5Music4Text9StackView", "_TtC5Music12PlaylistCell", true},
        {"_TtCV5Music4Text9StackView", "_TtC5Music10PersonCell", true},
        {"_TtCV5Music4Text9StackView", "_TtC5Music8SongCell", true},
        {"_TtCV5Music4Text9StackView", "_TtC5Music23CompositeCollectionCell", false},
        {"_TtCVV5Music4Text7Drawing4View", "_TtC5Music23CompositeCollectionCell", true},
        {"_TtCVV5Music4Text7Drawing4View", "_TtC5Music9AlbumCell", false},
        {"_TtCV5Music4Text9StackView", nullptr, false},  // no cell around it
    };
    for (bool dark : {true, false}) {
        open(kMusic, dark);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.view << " in " << (c.cell ? c.cell : "nothing")
                                            << (dark ? ", dark" : ", light"));
            id text = view(c.view);
            if (c.cell) {
                id middle = view("UIView");
                send<void>(view(c.cell), sel("addSubview:"), middle);
                send<void>(middle, sel("addSubview:"), text);
            }
            send<void>(layerOf(text), sel("setFilters:"), ns::array({send<id>(host::lookUpClass("CAFilter"),
                                                                               sel("filterWithType:"),
                                                                               ns::string("colorInvert"))}));
            layout(text);
            if (!c.inverts) EXPECT_TRUE(inverted(layerOf(text)));  // left as it was
            else EXPECT_EQ(inverted(layerOf(text)), dark);
        }
    }
}

TEST_F(StockRows, MiniPlayerTitleIsInvertedOnlyWhileDark) {
    for (bool dark : {true, false}) {
        open(kMusic, dark);
        id mini = controller("Music.MiniPlayerViewController");
        id title = view("_TtCVV5Music4Text7Drawing4View");
        send<void>(mini, sel("setNowPlayingItemTitleLabel:"), title);
        send<void>(mini, sel("viewDidAppear:"), true);
        EXPECT_EQ(inverted(layerOf(title)), dark);
        didLayout(mini);
        EXPECT_EQ(inverted(layerOf(title)), dark);
    }
}

// Transport buttons take light glyphs while dark and dim black ones while
// light, unless ColorFlow is installed: then they keep what the application
// gives them.
TEST_F(StockRows, TransportButtonTintsYieldToColorFlow) {
    struct Case {
        bool colorflow;
        bool dark;
        color::RGBA expected;
    };
    const color::RGBA given{0.8, 0.2, 0.1, 1};
    for (const Case& c : {Case{false, true, {1, 1, 1, 0.7}}, Case{false, false, {0, 0, 0, 0.5}},
                          Case{true, true, given}, Case{true, false, given}}) {
        SCOPED_TRACE(testing::Message() << "colorflow " << c.colorflow << ", dark " << c.dark);
        open(kMusic, c.dark);
        appState().colorflow = c.colorflow;
        id button = view("Music.NowPlayingTransportButton");
        send<void>(button, sel("setTintColor:"), color::rgba(given.r, given.g, given.b, given.a));
        layout(button);
        EXPECT_EQ(color::components(send<id>(button, sel("tintColor"))), c.expected);
    }
    // Whitened while dark, the glyphs are dark again at the first layout in
    // light mode: no white glyphs are left on the light screen.
    open(kMusic, true);
    id button = view("Music.NowPlayingTransportButton");
    layout(button);
    switchApps(false);
    layout(button);
    EXPECT_EQ(color::components(send<id>(button, sel("tintColor"))), (color::RGBA{0, 0, 0, 0.5}));
}

TEST_F(StockRows, MusicArtworkMarqueeAndOneTimeStyling) {
    open(kMusic, false);
    id artwork = view("Music.ArtworkComponentImageView");
    layout(artwork);
    EXPECT_DOUBLE_EQ(send<double>(layerOf(artwork), sel("cornerRadius")), 4.0);
    id marquee = view("_MPUMarqueeContentView");
    id title = view("UILabel");
    send<void>(marquee, sel("addSubview:"), title);
    send<void>(layerOf(title), sel("setContentsMultiplyColor:"), color::rgba(1, 0, 0, 1));
    send<void>(layerOf(title), sel("setFilters:"),
               ns::array({send<id>(host::lookUpClass("CAFilter"), sel("filterWithType:"), ns::string("colorInvert"))}));
    layout(marquee);
    EXPECT_TRUE(clearOfFilters(layerOf(title)));
    EXPECT_EQ(send<id>(layerOf(title), sel("contentsMultiplyColor")), nullptr);
}

// Pages of the package manager are primary in both modes; depictions and
// static cells are inverted as a whole in both; Safari's top hit follows
// the mode at each layout.
TEST_F(StockRows, PackageManagerAndTopHitRows) {
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open(kPackages, dark);
        for (const char* page : {"NewsViewController", "FeaturedViewController"}) {
            id c = controller(page);
            send<void>(c, sel("viewWillAppear:"), false);
            EXPECT_TRUE(same(backgroundOf(viewOf(c)), primary())) << page;
        }
        id featured = view("FeaturedPackageView");
        layout(featured);
        EXPECT_TRUE(same(backgroundOf(featured), primary()));
        for (const char* className : {"DepictionMarkdownView", "_CellStaticView"}) {
            id v = view(className);
            layout(v);
            EXPECT_TRUE(inverted(layerOf(v))) << className;
        }
    }
    open(kSafari, true);
    id hit = view("TopHitCompletionView");
    layout(hit);
    EXPECT_TRUE(inverted(layerOf(hit)));
    switchApps(false);
    layout(hit);
    EXPECT_TRUE(clearOfFilters(layerOf(hit)));
}

TEST_F(StockRows, ContactRowsAndWalletTabBar) {
    open(kContacts, true);
    id cell = view("CNContactListTableViewCell", {{0, 0}, {300, 44}});
    send<void>(cell, sel("setBackgroundView:"), view("UIView"));
    layout(cell);
    EXPECT_TRUE(hidden(send<id>(cell, sel("backgroundView"))));
    id card = controller("CNContactViewController");
    didLayout(card);
    EXPECT_TRUE(same(backgroundOf(viewOf(card)), primary()));

    open(kContacts, false);
    id lightCard = controller("CNContactViewController");
    send<void>(viewOf(lightCard), sel("setBackgroundColor:"), color::white(0.95, 1));
    didLayout(lightCard);
    EXPECT_TRUE(same(backgroundOf(viewOf(lightCard)), color::white(0.95, 1)));

    open(kAppStore, true);
    id tabs = view("SKUITabBarBackgroundView");
    id backdrop = attach(tabs, "_backdropView", view("UIView"));
    layout(tabs);
    EXPECT_TRUE(hidden(backdrop));
    EXPECT_TRUE(same(backgroundOf(tabs), primary()));
}

// Mail's compose view: white text on the dark ground while dark (its own
// background goes through the text-view rule, which leaves it clear so the
// darkened page shows), black text on white otherwise.
TEST_F(StockRows, ComposeViewTextFollowsTheMode) {
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open(kMail, dark);
        id compose = view("MFComposeTextContentView");
        layout(compose);
        id text = send<id>(compose, sel("textColor"));
        EXPECT_TRUE(same(text, dark ? color::whiteColor() : color::black()));
        EXPECT_TRUE(same(backgroundOf(compose), dark ? color::white(0, 0) : color::whiteColor()));
    }
}

// Objects without the private getters the rows send, and without the keys
// they look up, keep the application running and are left alone.
TEST_F(StockRows, MissingGettersAndSubviewsAreSkipped) {
    const StockApp notes{"com.apple.mobilenotes", "MobileNotes"};
    std::vector<sim::PrivateClass> bare = {
        {"AppStore.OfferButton", "UIView"},
        {"AppStore.FadeInDynamicTypeButton", "UIView"},
        {"AppStore.ProductReviewCollectionViewCell", "UIView"},
        {"Tea.TagView", "UIView"},
        {"Music.MiniPlayerViewController", "UIViewController"},
        {"PLWallpaperButton", "UIView"},
        {"CNContactContentViewController", "UIViewController"},
        {"FRSearchResultsSectionHeaderView", "UIView"},
        {"PKWelcomeView", "UIView"},
    };
    addClasses(notes, bare);
    for (bool dark : {true, false}) {
        open(notes, dark);
        for (const auto& c : bare) {
            SCOPED_TRACE(c.name);
            id v = std::string(c.superclass) == "UIViewController" ? controller(c.name) : view(c.name);
            std::string super = c.superclass;
            if (super == "UIViewController") {
                send<void>(v, sel("viewDidAppear:"), true);
                didLayout(v);
            } else {
                layout(v);
            }
            switchApps(!dark);
            switchApps(dark);
        }
    }
}

}  // namespace

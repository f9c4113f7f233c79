// The package manager's file: the text its cells draw themselves, its
// content views, its package page's web view, its other rows, and its list
// drawn dark and light.
#include "applications/web/WebStyle.h"
#include "sim/webkit/WebKit.h"
#include "tests/app_patches/PatchesFixture.h"

namespace {

using namespace testing_support;
using color::RGBA;

const RGBA kCommercialBlue{0.1, 0.3, 0.8, 1};
const RGBA kSummaryGrey{0.45, 0.45, 0.45, 1};

class CydiaTest : public PatchesFixture {
protected:
    id packageCell(bool commercial) {
        id cell = view("PackageCell", CGRectMake(0, 0, 320, 50));
        send<void>(cell, sel("setName:"), ns::string("Umbrane"));
        send<void>(cell, sel("setSummary:"), ns::string("A dark appearance"));
        send<void>(cell, sel("setIconColor:"), color::rgba(1, 0, 0, 1));
        if (commercial) host::setIvar(cell, "commercial_", ns::number(true));
        layout(cell);
        return cell;
    }
    // The colours of what the cell's content view drew: icon, name, summary.
    std::vector<RGBA> drawnColours(id cell) {
        std::vector<RGBA> out;
        for (const sim::DrawnItem& item : drawn(host::ivar(cell, "_content"))) out.push_back(item.colour);
        return out;
    }
};

// Dark: the cells' text comes out white, a commercial package's in its own
// colours (even though its content view's drawing has turned the fill white),
// lifted where too dim for the black cell: the same amount added to each
// component, reaching 5:1 on black;
// light, and after a switch off, in the caller's colours. Other string drawing
// keeps the caller's fill colour throughout.
TEST_F(CydiaTest, CellTextWhiteOnlyWhileDarkAndNotCommercial) {
    open(sim::apps::cydia(), true);
    id plain = packageCell(false), commercial = packageCell(true);
    const RGBA red{1, 0, 0, 1};
    struct Step {
        const char* what;
        std::vector<RGBA> plain, commercial;
    };
    for (int step = 0; step < 3; ++step) {
        bool dark = step != 1;
        SCOPED_TRACE(dark ? "dark" : "light");
        if (step > 0) switchApps(dark);
        EXPECT_EQ(drawnColours(plain), (dark ? std::vector<RGBA>{red, kWhite, kWhite} : std::vector<RGBA>{red, kBlack, kSummaryGrey}));
        std::vector<RGBA> own = drawnColours(commercial);
        ASSERT_EQ(own.size(), 3u);
        EXPECT_EQ(own[0], red) << "the icon is no text";
        for (auto [drawnColour, asked] : {std::pair{own[1], kCommercialBlue}, std::pair{own[2], kSummaryGrey}}) {
            if (!dark) {
                EXPECT_EQ(drawnColour, asked);
                continue;
            }
            double lift = drawnColour.r - asked.r;
            EXPECT_GT(lift, 0);
            EXPECT_NEAR(drawnColour.g - asked.g, lift, 1e-9);
            EXPECT_NEAR(drawnColour.b - asked.b, lift, 1e-9);
            EXPECT_GE(color::contrastRatio(drawnColour, {0, 0, 0, 1}), 5.0);
        }

        sim::DrawingContext context;
        sim::pushDrawingContext(context);
        send<void>(color::rgba(1, 0, 0, 1), sel("setFill"));
        send<CGSize>(ns::string("caption"), sel("drawAtPoint:withFont:"), CGPoint{0, 0}, static_cast<id>(nullptr));
        sim::popDrawingContext();
        ASSERT_EQ(context.items.size(), 1u);
        EXPECT_EQ(context.items[0].colour, red) << "drawing outside Cydia's cells";
    }
}

// Cell content views are black only while dark (black in light mode would
// hide the black text Cydia then draws) and return to their own colour;
// Cydia's own content views are always clear.
TEST_F(CydiaTest, ContentViewsBlackWhileDarkAndBack) {
    open(sim::apps::cydia(), true);
    id cell = packageCell(false);
    id content = send<id>(cell, sel("contentView"));
    setBackground(content, color::whiteColor());
    id cyte = host::ivar(cell, "_content");
    for (int step = 0; step < 3; ++step) {
        bool dark = step != 1;
        SCOPED_TRACE(dark ? "dark" : "light");
        if (step > 0) switchApps(dark);
        EXPECT_EQ(shown(content), dark ? kBlack : kWhite);
        EXPECT_EQ(background(content), dark ? kBlack : kWhite);
        EXPECT_EQ(shown(cell), dark ? primary() : kWhite);
        setBackground(cyte, color::whiteColor());
        EXPECT_EQ(shown(cyte), kClear);
        EXPECT_EQ(background(cyte), kClear);
    }
}

// The package page's legacy web view gets the black style sheet at all five
// load steps while dark (the finished load too), the view then its frame;
// nothing while light.
TEST_F(CydiaTest, PackagePageInjectedAtEveryStepWhileDark) {
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open(sim::apps::cydia(), dark);
        id page = view("UIWebView", CGRectMake(0, 0, 320, 400));
        send<void>(page, sel("loadHTMLString:baseURL:"),
                   ns::string("<html><head><title>Umbrane</title></head><body>Depiction</body></html>"),
                   static_cast<id>(nullptr));
        // The page as committed: commit, title and finish evaluate in the view
        // and its frame, the first layout in the frame.
        const std::vector<std::string>& scripts = sim::webPageOf(page)->scripts;
        EXPECT_EQ(scripts.size(), dark ? 7u : 0u);
        // The frame's own evaluations: every step of the load, the start
        // included, without a user gesture.
        id frame = sim::mainFrameOf(page);
        const std::vector<sim::FrameEvaluation>& byFrame = *sim::frameEvaluationsOf(frame);
        EXPECT_EQ(byFrame.size(), dark ? 5u : 0u);
        for (const sim::FrameEvaluation& e : byFrame)
            EXPECT_EQ(e, (sim::FrameEvaluation{umbraneapps::web::blackScript(), false}));
        // The start of the next load, before it commits.
        send<void>(page, sel("webView:didStartProvisionalLoadForFrame:"), page, frame);
        EXPECT_EQ(scripts.size(), dark ? 9u : 0u);
        EXPECT_EQ(byFrame.size(), dark ? 6u : 0u);
        for (const std::string& s : scripts) EXPECT_EQ(s, umbraneapps::web::blackScript());
        stop();
    }
}

// The other rows, dark and then switched light.
TEST_F(CydiaTest, LabelsViewsAndSearchRowsFollowTheFlag) {
    open(sim::apps::cydia(), true);
    id label = view("UILabel", CGRectMake(0, 0, 100, 20));
    setTextColour(label, color::rgba(0.2, 0.2, 0.6, 1));
    layout(label);
    id field = view("_UISearchBarSearchFieldBackgroundView"), fieldLabel = view("UISearchBarTextFieldLabel");
    id editor = view("UIFieldEditor");
    id index = view("UITableViewIndex");
    for (id v : {field, fieldLabel, editor, index}) layout(v);
    EXPECT_EQ(textColour(label), kWhite);
    EXPECT_EQ(background(label), kNone);
    EXPECT_EQ(filters(field), std::vector<std::string>{"colorInvert"});
    EXPECT_EQ(filters(fieldLabel), std::vector<std::string>{"colorInvert"});
    EXPECT_EQ(filters(editor), std::vector<std::string>{"colorInvert"});
    EXPECT_EQ(shown(editor), kNone);
    EXPECT_EQ(rgba(send<id>(index, sel("indexBackgroundColor"))), primary());
    struct Case {
        double level;
        bool primaryWhileDark;
    };
    for (Case c : {Case{1.0, true}, {0.95, true}, {0.9, false}}) {
        id v = view("UIView");
        setBackground(v, color::white(c.level, 1));
        EXPECT_EQ(shown(v), c.primaryWhileDark ? primary() : (RGBA{c.level, c.level, c.level, 1})) << c.level;
    }

    switchApps(false);
    EXPECT_EQ(textColour(label), (RGBA{0.2, 0.2, 0.6, 1})) << "its first colour again";
    id v = view("UIView");
    setBackground(v, color::whiteColor());
    EXPECT_EQ(shown(v), kWhite);
    id later = view("_UISearchBarSearchFieldBackgroundView");
    layout(later);
    EXPECT_TRUE(filters(later).empty());
}

// The list as the screen shows it: light text on a dark ground while dark,
// dark text on a light ground when switched off.
TEST_F(CydiaTest, PackageListDrawnDarkAndReadableWhenOff) {
    constexpr CGSize kScreen{375, 667};
    open(sim::apps::cydia(), true);
    id window = keep(scenes::find("package-manager")->build(kScreen));
    const CGRect name{{48, 112}, {70, 14}};      // "Umbrane", the first package's name
    const CGRect ground{{250, 112}, {40, 14}};   // the same row, right of its text
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (!dark) switchApps(false);
        render::Picture picture = draw(window, kScreen);
        auto [darkest, lightest] = luminanceRange(picture, name);
        double ink = dark ? lightest : darkest;
        EXPECT_LT(std::abs(ink - (dark ? 1.0 : 0.0)), 0.15) << "the name's ink";
        EXPECT_LT(std::abs(luminanceAt(picture, ground) - (dark ? 0.0 : 1.0)), 0.1) << "the row's ground";
    }
}

}  // namespace

// Tables and collections in an application with the main group: the
// profile's primary colour while dark, the light colours back after a switch,
// separators and selection backgrounds hidden, content views colourless.
#include "applications/Listener.h"
#include "sim/uikit/View.h"
#include "tests/support/AppFixture.h"

namespace {

using color::RGBA;

const RGBA kWhite{1, 1, 1, 1};
const RGBA kGroupedGrey{239 / 255.0, 239 / 255.0, 244 / 255.0, 1};
const RGBA kBlue{0, 0, 1, 1};

class TablesTest : public testing_support::AppFixture {
protected:
    static RGBA primary() { return color::components(umbraneapps::profileColour(umbraneapps::ProfileColour::Primary)); }

    id table(long style, CGRect frame = CGRectMake(0, 0, 320, 400)) {
        id t = send<id>(host::lookUpClass("UITableView"), sel("alloc"));
        return keep(host::autorelease(send<id>(t, sel("initWithFrame:style:"), frame, style)));
    }
    // A cell laid out in `t`, the first of its grouped section.
    id cellIn(id t) {
        id c = send<id>(host::lookUpClass("UITableViewCell"), sel("alloc"));
        c = keep(host::autorelease(send<id>(c, sel("initWithStyle:reuseIdentifier:"), 0L, ns::string("c"))));
        send<void>(t, sel("addSubview:"), c);
        send<void>(c, sel("_setDrawsTopSeparator:"), true);
        send<void>(c, sel("layoutIfNeeded"));
        return c;
    }
    id header(id t) {
        id h = send<id>(host::lookUpClass("UITableViewHeaderFooterView"), sel("alloc"));
        h = keep(host::autorelease(send<id>(h, sel("initWithReuseIdentifier:"), ns::string("h"))));
        send<void>(t, sel("addSubview:"), h);
        return h;
    }
    static id get(id object, const char* getter) { return send<id>(object, sel(getter)); }
    static bool shown(id view) { return !hidden(view) && alpha(view) == 1.0; }
    static bool concealed(id view) { return hidden(view) && alpha(view) == 0.0; }
};

// A grouped table and its cells, whichever mode the application started in:
// primary while dark; the table's own grey and white cells in light mode.
TEST_F(TablesTest, GroupedTableReturnsToItsGreyAndCellsToWhite) {
    for (bool startDark : {true, false}) {
        SCOPED_TRACE(startDark ? "started dark" : "started light");
        launchApp(weather(), startDark);
        id t = table(1);
        id cell = cellIn(t);
        layout(t);
        EXPECT_EQ(background(t), startDark ? primary() : kGroupedGrey);
        EXPECT_EQ(background(cell), startDark ? primary() : kWhite);
        for (bool on : {!startDark, startDark, false}) {
            switchApps(on);
            EXPECT_EQ(background(t), on ? primary() : kGroupedGrey) << "after a switch " << (on ? "on" : "off");
            EXPECT_EQ(background(cell), on ? primary() : kWhite);
        }
        stop();
    }
}

// The first background colour a table was given is the one it returns to,
// even when the application sets another one while dark.
TEST_F(TablesTest, TableRemembersItsFirstBackground) {
    launchApp(weather());
    id t = table(0);
    send<void>(t, sel("setBackgroundColor:"), color::rgba(0, 0, 1, 1));
    layout(t);
    EXPECT_EQ(background(t), primary());
    switchApps(false);
    EXPECT_EQ(background(t), kWhite) << "the plain table's first colour";
}

// A cell's content view and a header's background view never hold a colour,
// so the cell's own shows through.
TEST_F(TablesTest, ContentViewsHoldNoColourInEitherMode) {
    for (bool dark : {true, false}) {
        launchApp(weather(), dark);
        id content = get(cellIn(table(0)), "contentView");
        id band = get(header(table(0)), "backgroundView");
        for (id v : {content, band}) {
            send<void>(v, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 1));
            EXPECT_EQ(get(v, "backgroundColor"), nullptr) << ns::classNameOf(v) << (dark ? " dark" : " light");
            EXPECT_EQ(sim::viewObject(v)->backgroundColor.get(), nullptr);
        }
        stop();
    }
}

// Cell separators hide while dark and come back after a switch to light
// mode; the top separator and the selection background stay hidden.
TEST_F(TablesTest, SeparatorsAndSelectionBackgrounds) {
    launchApp(weather(), false);
    id lightCell = cellIn(table(1));
    send<void>(lightCell, sel("setHighlighted:"), true);
    send<void>(lightCell, sel("layoutIfNeeded"));
    id lightSelection = sim::viewObject(lightCell)->subviews.front().get();
    ASSERT_EQ(ns::classNameOf(lightSelection), "UITableViewCellSelectedBackground");
    for (id v : {host::ivar(lightCell, "_separatorView"), host::ivar(lightCell, "_topSeparatorView"), lightSelection})
        EXPECT_TRUE(shown(v)) << ns::classNameOf(v) << " laid out in light mode";
    stop();

    launchApp(weather());
    id cell = cellIn(table(1));
    send<void>(cell, sel("setHighlighted:"), true);
    send<void>(cell, sel("setNeedsLayout"));
    send<void>(cell, sel("layoutIfNeeded"));
    id separator = host::ivar(cell, "_separatorView");
    id top = host::ivar(cell, "_topSeparatorView");
    id selection = sim::viewObject(cell)->subviews.front().get();
    for (id v : {separator, top, selection}) EXPECT_TRUE(concealed(v)) << ns::classNameOf(v);

    send<void>(layerOf(separator), sel("setFilters:"), ns::array({host::make("CAFilter")}));
    switchApps(false);
    EXPECT_TRUE(shown(separator));
    EXPECT_TRUE(filters(separator).empty());
    EXPECT_TRUE(concealed(top)) << "the other spelling is never shown again";
    EXPECT_TRUE(concealed(selection));
    switchApps(true);
    EXPECT_TRUE(concealed(separator));
}

// A header keeps the background it had at its first layout for light mode;
// its content view is primary while dark and colourless in light mode.
TEST_F(TablesTest, HeaderAndFooterViews) {
    launchApp(weather());
    id h = header(table(0));
    send<void>(h, sel("setBackgroundColor:"), color::rgba(0, 0, 1, 1));
    layout(h);
    id content = get(h, "contentView");
    EXPECT_EQ(background(content), primary());
    EXPECT_EQ(background(h), primary());
    switchApps(false);
    EXPECT_EQ(background(h), kBlue);
    EXPECT_EQ(get(content, "backgroundColor"), nullptr);
    switchApps(true);
    EXPECT_EQ(background(h), primary());
    EXPECT_EQ(background(content), primary());

    // Without a background at its first layout, it returns to none.
    id bare = header(table(1));
    layout(bare);
    switchApps(false);
    EXPECT_EQ(get(bare, "backgroundColor"), nullptr);
}

id emojiCollection(CGRect frame) {
    Class cls = host::lookUpClass("UIKeyboardEmojiCollectionView");
    if (!cls) {
        cls = host::createSubclass(host::lookUpClass("UICollectionView"), "UIKeyboardEmojiCollectionView");
        host::registerClass(cls);
    }
    return host::autorelease(send<id>(send<id>(cls, sel("alloc")), sel("initWithFrame:collectionViewLayout:"), frame,
                                      host::make("UICollectionViewFlowLayout")));
}

// Collection views and their reusable views: primary while dark, white after
// a switch; emoji collection views keep their colours and are not registered.
TEST_F(TablesTest, CollectionsAndReusableViews) {
    launchApp(weather());
    id collection = keep(host::autorelease(send<id>(send<id>(host::lookUpClass("UICollectionView"), sel("alloc")),
                                                    sel("initWithFrame:collectionViewLayout:"),
                                                    CGRectMake(0, 0, 320, 400), host::make("UICollectionViewFlowLayout"))));
    id reusable = view("UICollectionReusableView");
    id cell = view("UICollectionViewCell");
    id emoji = keep(emojiCollection(CGRectMake(0, 0, 320, 200)));
    for (id v : {collection, reusable, cell, emoji}) send<void>(v, sel("setBackgroundColor:"), color::rgba(0, 0, 1, 1));
    std::size_t before = observers(listener::kEnableNotification);
    for (id v : {collection, reusable, cell, emoji}) layout(v);
    EXPECT_EQ(observers(listener::kEnableNotification), before + 3) << "all but the emoji collection";
    for (id v : {collection, reusable, cell}) EXPECT_EQ(background(v), primary()) << ns::classNameOf(v);
    EXPECT_EQ(background(emoji), kBlue);

    switchApps(false);
    for (id v : {collection, reusable, cell}) EXPECT_EQ(background(v), kWhite) << ns::classNameOf(v);
    EXPECT_EQ(background(emoji), kBlue);
    switchApps(true);
    for (id v : {collection, reusable, cell}) EXPECT_EQ(background(v), primary()) << ns::classNameOf(v);
    EXPECT_EQ(background(emoji), kBlue);
}

// With Eclipse installed, a view it has taken over keeps its colours and
// does not register.
TEST_F(TablesTest, EclipsedViewsAreLeftAlone) {
    launchApp(weather());
    appState().eclipseX = true;
    id t = table(1), reusable = view("UICollectionReusableView");
    for (id v : {t, reusable}) send<void>(v, sel("setEclipsed:"), true);
    send<void>(reusable, sel("setBackgroundColor:"), color::rgba(0, 0, 1, 1));
    std::size_t before = observers(listener::kEnableNotification);
    layout(t);
    layout(reusable);
    EXPECT_EQ(observers(listener::kEnableNotification), before);
    EXPECT_EQ(background(reusable), kBlue);
}

}  // namespace

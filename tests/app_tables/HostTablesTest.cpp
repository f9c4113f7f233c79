// The host's tables, collections and Messages views as the toolkit nests and
// draws them, before any library touches them.
#include "sim/apps/ChatKit.h"
#include "sim/runtime/Runtime.h"
#include "tests/support/ProcessFixture.h"

namespace {

class HostTablesTest : public theming_test::ProcessFixture {
protected:
    void SetUp() override { enter(sim::identities::application("com.example.list", "List")); }

    static id table(long style) {
        // Style 0 is the plain table and 1 the grouped one, as the tests below use them; each
        // table is 320 by 400 points and autoreleased, so it lives only until the pool drains.
        id t = send<id>(host::lookUpClass("UITableView"), sel("alloc"));
        return host::autorelease(send<id>(t, sel("initWithFrame:style:"), CGRectMake(0, 0, 320, 400), style));
    }
    // Sets the frame before adding the cell, so that `layout` later places the separators within
    // that frame.
    static id cellIn(id table, CGRect frame) {
        id c = send<id>(host::lookUpClass("UITableViewCell"), sel("alloc"));
        c = host::autorelease(send<id>(c, sel("initWithStyle:reuseIdentifier:"), 0L, ns::string("c")));
        send<void>(c, sel("setFrame:"), frame);
        send<void>(table, sel("addSubview:"), c);
        return c;
    }
    static std::vector<std::string> subviewClasses(id view) {
        std::vector<std::string> out;
        for (id v : ns::items(get(view, "subviews"))) out.push_back(ns::classNameOf(v));
        return out;
    }
    static color::RGBA rgba(id colour) { return color::components(colour); }
    static CGRect frameOf(id view) { return send<CGRect>(view, sel("frame")); }
};

TEST_F(HostTablesTest, GroupedTablesAreGreyAndPlainOnesWhite) {
    EXPECT_EQ(rgba(get(table(1), "backgroundColor")), (color::RGBA{239 / 255.0, 239 / 255.0, 244 / 255.0, 1}));
    EXPECT_EQ(rgba(get(table(0), "backgroundColor")), (color::RGBA{1, 1, 1, 1}));
}

// Separators of both spellings, and the selected background between the
// application's background view and the content view while highlighted.
TEST_F(HostTablesTest, CellsNestSeparatorsAndSelectionAsTheToolkitDoes) {
    id t = table(1);
    id cell = cellIn(t, CGRectMake(0, 0, 320, 44));
    // Turning on the top separator adds a second separator view. The expected order puts the
    // content view first, then one separator of each spelling.
    send<void>(cell, sel("_setDrawsTopSeparator:"), true);
    EXPECT_EQ(subviewClasses(cell), (std::vector<std::string>{"UITableViewCellContentView", "_UITableViewCellSeparatorView",
                                                             "_UITableViewCellSeperatorView"}));
    // The two spellings must be distinct classes, or the subview list above could not tell them
    // apart.
    EXPECT_NE(host::lookUpClass("_UITableViewCellSeparatorView"), host::lookUpClass("_UITableViewCellSeperatorView"));

    // Highlighting inserts the selected background at the front, behind the content view. Removing
    // the highlight takes it out again.
    send<void>(cell, sel("setHighlighted:"), true);
    EXPECT_EQ(subviewClasses(cell).front(), "UITableViewCellSelectedBackground");
    send<void>(cell, sel("setHighlighted:"), false);
    EXPECT_EQ(subviewClasses(cell).front(), "UITableViewCellContentView");
    // Selection style 0 is the style the failure message calls none: selecting then adds no
    // background.
    send<void>(cell, sel("setSelectionStyle:"), 0L);
    send<void>(cell, sel("setSelected:"), true);
    EXPECT_EQ(subviewClasses(cell).front(), "UITableViewCellContentView") << "no selection look with style none";

    // The separator runs along the bottom from the inset, in the table's colour.
    send<void>(t, sel("setSeparatorColor:"), color::rgba(1, 0, 0, 1));
    // The separator is only placed and coloured by a layout pass. For a 320 by 44 cell, the
    // 15-point inset gives x 15 and width 320 - 15 = 305, and the 0.5 line gives y 44 - 0.5 =
    // 43.5.
    layout(cell);
    id separator = host::ivar(cell, "_separatorView");
    EXPECT_EQ(frameOf(separator), CGRectMake(15, 43.5, 305, 0.5));
    EXPECT_EQ(rgba(get(separator, "backgroundColor")), (color::RGBA{1, 0, 0, 1}));
    // Separator style 0 hides the existing separator view on the next layout instead of removing
    // it, so the same ivar can still be checked.
    send<void>(t, sel("setSeparatorStyle:"), 0L);
    layout(cell);
    EXPECT_TRUE(send<bool>(separator, sel("isHidden")));
}

// A plain table's section header is a grey band with a bold title; in a
// grouped table the band is clear and the title small, grey and in capitals.
TEST_F(HostTablesTest, HeaderLooksFollowTheTableStyle) {
    // The plain table expects an opaque band (alpha 1) and the title as typed. The grouped table
    // expects a clear band (alpha 0) and the title in capitals.
    for (long style : {0L, 1L}) {
        id t = table(style);
        id header = send<id>(host::lookUpClass("UITableViewHeaderFooterView"), sel("alloc"));
        header = host::autorelease(send<id>(header, sel("initWithReuseIdentifier:"), ns::string("h")));
        send<void>(t, sel("addSubview:"), header);
        send<void>(get(header, "textLabel"), sel("setText:"), ns::string("Friends"));
        layout(header);
        id background = get(header, "backgroundView");
        EXPECT_EQ(ns::classNameOf(background), "_UITableViewHeaderFooterViewBackground");
        EXPECT_EQ(color::alpha(get(background, "backgroundColor")), style == 0 ? 1.0 : 0.0);
        EXPECT_EQ(ns::utf8(get(get(header, "textLabel"), "text")), style == 0 ? "Friends" : "FRIENDS");
    }
}

id indexTitles(id, SEL, id) { return ns::array({ns::string("A"), ns::string("B"), ns::string("C")}); }

TEST_F(HostTablesTest, SectionIndexShowsTheDataSourcesTitles) {
    // The method is added before the class is registered, so `host::make` below builds instances
    // that already answer the data source question.
    Class source = host::createSubclass(host::lookUpClass("NSObject"), "ContactsSource");
    host::addMethod(source, sel("sectionIndexTitlesForTableView:"), reinterpret_cast<IMP>(&indexTitles), "@@:@");
    host::registerClass(source);
    id t = table(0);
    id dataSource = host::make("ContactsSource");
    send<void>(t, sel("setDataSource:"), dataSource);
    // `reloadData` makes the table ask the data source for its titles, and `layoutIfNeeded` places
    // the index that holds them.
    send<void>(t, sel("reloadData"));
    send<void>(t, sel("layoutIfNeeded"));
    id index = host::ivar(t, "_index");
    ASSERT_EQ(ns::classNameOf(index), "UITableViewIndex");
    // The index runs along the right edge at full height: x = 320 - 16 = 304, height 400.
    EXPECT_EQ(frameOf(index), CGRectMake(304, 0, 16, 400));
    std::vector<std::string> titles;
    for (id label : ns::items(get(index, "subviews"))) titles.push_back(ns::utf8(get(label, "text")));
    EXPECT_EQ(titles, (std::vector<std::string>{"A", "B", "C"}));
}

// Flow layout: a reusable view starts a section across the full width, cells
// follow in rows and wrap.
TEST_F(HostTablesTest, CollectionViewsFlowTheirReusableViews) {
    id layout = host::make("UICollectionViewFlowLayout");
    send<void>(layout, sel("setItemSize:"), CGSize{100, 50});
    // A header height of 30 with width 0 still yields a header across the whole 320-point width,
    // at the top of the section.
    send<void>(layout, sel("setHeaderReferenceSize:"), CGSize{0, 30});
    id cv = send<id>(host::lookUpClass("UICollectionView"), sel("alloc"));
    cv = host::autorelease(send<id>(cv, sel("initWithFrame:collectionViewLayout:"), CGRectMake(0, 0, 320, 400), layout));
    id header = make("UICollectionReusableView");
    send<void>(cv, sel("addSubview:"), header);
    std::vector<id> cells;
    for (int i = 0; i < 4; ++i) {
        cells.push_back(make("UICollectionViewCell"));
        send<void>(cv, sel("addSubview:"), cells.back());
    }
    ProcessFixture::layout(cv);
    // The expected frames imply 10-point gaps. Cells sit at x 0, 110 and 220; a fourth at 330
    // would overrun 320, so it wraps to y 30 + 50 + 10 = 90.
    EXPECT_EQ(frameOf(header), CGRectMake(0, 0, 320, 30));
    EXPECT_EQ(frameOf(cells[0]), CGRectMake(0, 30, 100, 50));
    EXPECT_EQ(frameOf(cells[2]), CGRectMake(220, 30, 100, 50));
    EXPECT_EQ(frameOf(cells[3]), CGRectMake(0, 90, 100, 50));
}

// Reuses the table helpers, but enters the Messages process, so the ChatKit classes are present.
class ChatKitTest : public HostTablesTest {
protected:
    void SetUp() override { enter(sim::chatkit::messagesApp()); }
};

// Messages draws in the colours of the theme its behaviour hands out (a new
// one on every request), read at every layout pass.
TEST_F(ChatKitTest, ViewsDrawInTheThemesColours) {
    id behaviors = send<id>(host::lookUpClass("CKUIBehavior"), sel("sharedBehaviors"));
    EXPECT_EQ(ns::classNameOf(behaviors), "CKUIBehaviorPhone");
    EXPECT_EQ(send<id>(host::lookUpClass("CKUIBehavior"), sel("sharedBehaviors")), behaviors);
    EXPECT_NE(get(behaviors, "theme"), get(behaviors, "theme"));
    id light = host::make("CKUIThemeLight"), dark = host::make("CKUIThemeDark");
    EXPECT_EQ(rgba(get(light, "transcriptBackgroundColor")), (color::RGBA{1, 1, 1, 1}));
    EXPECT_EQ(rgba(get(dark, "transcriptBackgroundColor")), (color::RGBA{0, 0, 0, 1}));

    // One theme is captured here. Because themes differ by identity, the checks below compare
    // colour components rather than objects.
    id theme = get(behaviors, "theme");
    id cell = make("CKConversationListCell", CGRectMake(0, 0, 375, 76));
    id balloon = make("CKTextBalloonView");
    layout(cell);
    layout(balloon);
    EXPECT_EQ(rgba(get(cell, "backgroundColor")), rgba(get(theme, "conversationListBackgroundColor")));
    EXPECT_EQ(rgba(get(host::ivar(cell, "_fromLabel"), "textColor")), rgba(get(theme, "conversationListSenderColor")));
    EXPECT_EQ(rgba(get(balloon, "backgroundColor")), rgba(get(theme, "receivedBalloonColor")));
}

}  // namespace

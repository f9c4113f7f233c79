// The Instagram and Messenger files: their label family, their own views,
// and the rows that would whiten glyphs or darken a blur on light screens.
#include "tests/app_patches/PatchesFixture.h"

namespace {

using namespace testing_support;
using color::RGBA;

const RGBA kGrey{0.5, 0.5, 0.5, 1};

class SocialTest : public PatchesFixture {
protected:
    id label(id colour) {
        id l = view("UILabel", CGRectMake(0, 0, 200, 20));
        setTextColour(l, colour);
        layout(l);
        return l;
    }
};

// Launched light and switched dark and back: grey text keeps its colour and
// loses its filters, black text turns white and returns to black; in both
// applications.
TEST_F(SocialTest, LabelsKeepMidToneAndReturnToTheirColour) {
    for (sim::Identity app : {sim::apps::instagram(), sim::apps::messenger()}) {
        SCOPED_TRACE(app.name);
        open(app, false);
        id grey = label(color::white(0.5, 1)), black = label(color::black());
        giveFilter(grey);
        EXPECT_EQ(textColour(black), kBlack);
        switchApps(true);
        EXPECT_EQ(textColour(grey), kGrey);
        EXPECT_TRUE(filters(grey).empty());
        EXPECT_EQ(textColour(black), kWhite);
        setTextColour(black, color::rgba(1, 0, 0, 1));
        EXPECT_EQ(textColour(black), kWhite) << "a colour set while dark";
        EXPECT_EQ(background(black), kNone);
        switchApps(false);
        EXPECT_EQ(textColour(black), kBlack);
        stop();
    }
}

// Instagram's string styles, its text (drawn in the style's colour), glyphs
// and hairlines follow the flag: white and primary only while dark.
TEST_F(SocialTest, InstagramStylesGlyphsAndHairlinesOnlyWhileDark) {
    open(sim::apps::instagram(), true);
    id style = object("IGStringStyle");
    id caption = view("IGCoreTextView", CGRectMake(0, 0, 200, 40));
    send<void>(caption, sel("setText:"), ns::string("caption"));
    send<void>(caption, sel("setTextStyle:"), style);
    for (int step = 0; step < 3; ++step) {
        bool dark = step != 1;
        SCOPED_TRACE(dark ? "dark" : "light");
        if (step > 0) switchApps(dark);
        EXPECT_EQ(rgba(send<id>(style, sel("defaultColor"))), dark ? kWhite : (RGBA{0.15, 0.15, 0.15, 1}));
        EXPECT_EQ(rgba(send<id>(style, sel("linkColor"))), dark ? kWhite : (RGBA{0, 0.21, 0.42, 1}));
        EXPECT_EQ(rgba(send<id>(style, sel("linkHighlightedColor"))), dark ? kWhite : (RGBA{0, 0.12, 0.3, 1}));
        std::vector<sim::DrawnItem> text = drawn(caption);
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].colour, dark ? kWhite : (RGBA{0.15, 0.15, 0.15, 1}));

        id plain = view("UIView", CGRectMake(0, 0, 100, 40)), hairline = view("UIView", CGRectMake(0, 0, 100, 0.5));
        id image = view("UIImageView", CGRectMake(0, 0, 20, 20));
        setBackground(hairline, color::rgba(1, 0, 0, 1));
        for (id v : {plain, hairline, image}) layout(v);
        EXPECT_EQ(shown(hairline), dark ? primary() : kRed);
        EXPECT_EQ(tint(plain) == kWhite, dark);
        EXPECT_EQ(tint(image) == kWhite, dark);
    }
}

// Instagram's own views while dark; a list item or button without the
// expected sub-view, or with something else stored there, is left alone.
TEST_F(SocialTest, InstagramOwnViews) {
    open(sim::apps::instagram(), true);
    id text = view("IGCoreTextView"), bubble = view("IGDirectTextMessageBubbleView"), tab = view("IGTabBarButton");
    setBackground(text, color::rgba(1, 0, 0, 1));
    setBackground(bubble, color::rgba(0, 0.5, 1, 1));
    id item = view("IGListItemView"), leading = attach(item, "_leadingContent", view("UIView"));
    id search = view("IGSearchBar"), content = attach(search, "_contentView", view("UIView"));
    id button = view("IGTextButton"), ground = attach(button, "_backgroundView", view("UIView"));
    id bare = view("IGListItemView"), odd = view("IGTextButton");
    host::setIvar(odd, "_backgroundView", color::whiteColor());
    for (id v : {text, bubble, tab, item, search, button, bare, odd}) layout(v);
    EXPECT_EQ(shown(text), kClear);
    EXPECT_EQ(shown(bubble), kBlack);
    EXPECT_EQ(filters(tab), std::vector<std::string>{"colorInvert"});
    EXPECT_EQ(filters(leading), std::vector<std::string>{"colorInvert"});
    EXPECT_TRUE(filters(item).empty());
    EXPECT_EQ(shown(content), primary());
    EXPECT_TRUE(hidden(ground));
    EXPECT_TRUE(filters(bare).empty());
}

// Messenger: hairlines black in both modes; glyphs white and the blur in the
// secondary colour only while dark; rich text inverted and conversation cells
// rounded in both modes.
TEST_F(SocialTest, MessengerViewsInBothModesAndWhileDark) {
    open(sim::apps::messenger(), false);
    const RGBA given{0.9, 0.9, 0.9, 0.7};
    for (int step = 0; step < 3; ++step) {
        bool dark = step == 1;
        SCOPED_TRACE(dark ? "dark" : "light");
        if (step > 0) switchApps(dark);
        id plain = view("UIView", CGRectMake(0, 0, 100, 40)), hairline = view("UIView", CGRectMake(0, 0, 100, 0.5));
        id text = view("FBRichTextComponentView"), cell = view("FBComponentCollectionHostingCell");
        id blur = view("PABlurView"), tab = view("IGTabBarButton");
        send<void>(blur, sel("setTintColor:"), color::rgba(given.r, given.g, given.b, given.a));
        for (id v : {plain, hairline, text, cell, tab}) layout(v);
        EXPECT_EQ(filters(tab), dark ? std::vector<std::string>{"colorInvert"} : std::vector<std::string>{});
        EXPECT_EQ(shown(hairline), kBlack);
        EXPECT_EQ(tint(plain) == kWhite, dark);
        EXPECT_EQ(shownTint(blur), dark ? rgba(umbraneapps::profileColour(umbraneapps::ProfileColour::Secondary)) : given);
        EXPECT_EQ(filters(text), std::vector<std::string>{"colorInvert"});
        EXPECT_EQ(send<long>(cell, sel("tag")), 123);
        EXPECT_EQ(send<double>(layerOf(cell), sel("cornerRadius")), 13.0);
        EXPECT_TRUE(send<bool>(cell, sel("clipsToBounds")));
    }
}

// A Messenger table switched dark by its listener shows opaque black; a
// background set afterwards while dark shows primary; off, its own colour.
// The profile's primary is not black, so the two cannot be mistaken.
TEST_F(SocialTest, MessengerTableOpaqueBlackOnSwitch) {
    open(sim::apps::messenger(), false, distinctColours());
    ASSERT_NE(primary(), kBlack);
    id table = view("UITableView", CGRectMake(0, 0, 320, 400));
    setBackground(table, color::whiteColor());
    layout(table);
    switchApps(true);
    EXPECT_EQ(shown(table), kBlack);
    EXPECT_EQ(background(table), primary()) << "the getter still answers primary";
    setBackground(table, color::whiteColor());
    EXPECT_EQ(shown(table), primary());
    switchApps(false);
    EXPECT_EQ(shown(table), kWhite);
}

}  // namespace

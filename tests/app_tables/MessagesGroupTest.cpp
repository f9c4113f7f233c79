// Messages: its own group of six rows instead of the main group. The
// application draws with the theme it is handed; the library darkens only the
// app strip, grey button titles and the contact card.
#include "applications/AppViews.h"
#include "applications/messages/MessagesGroup.h"
#include "sim/apps/ChatKit.h"
#include "tests/support/AppFixture.h"

namespace {

class MessagesGroupTest : public testing_support::AppFixture {
protected:
    static id get(id object, const char* getter) { return send<id>(object, sel(getter)); }
    static id behaviors() { return get(host::asObject(host::lookUpClass("CKUIBehavior")), "sharedBehaviors"); }
    static std::string themeName() { return ns::classNameOf(get(behaviors(), "theme")); }
    static bool inverted(id view) { return filters(view) == std::vector<std::string>{"colorInvert"}; }
};

// Whether the class itself carries a method of that name (a replacement or
// an addition of the library, or its own).
bool ownMethod(const char* className, const char* selector) {
    Class cls = host::lookUpClass(className);
    for (Method m : cls ? host::ownMethods(cls) : std::vector<Method>{})
        if (host::methodName(m) == sel(selector)) return true;
    return false;
}

TEST_F(MessagesGroupTest, MessagesGetsItsRowsAndNothingOfTheMainGroup) {
    launchApp(sim::chatkit::messagesApp());
    EXPECT_EQ(umbraneapps::installedGroup(), umbraneapps::InstalledGroup::Messages);
    EXPECT_TRUE(ownMethod("CKUIBehaviorPhone", "theme"));
    EXPECT_TRUE(ownMethod("CKUIBehaviorPad", "theme"));
    // Of the tables' rows, the main group would add a handler to collection
    // views; the Blanket file, which themes Messages too, adds none there.
    EXPECT_FALSE(ownMethod("UICollectionView", "enableNotification:"));

    // A grouped table is the Blanket file's primary; the application's theme is dark.
    id t = keep(host::autorelease(send<id>(send<id>(host::lookUpClass("UITableView"), sel("alloc")),
                                           sel("initWithFrame:style:"), CGRectMake(0, 0, 320, 200), 1L)));
    layout(t);
    EXPECT_EQ(background(t), color::components(umbraneapps::colours::primary()));
    EXPECT_EQ(themeName(), "CKUIThemeDark");
    EXPECT_NE(get(behaviors(), "theme"), get(behaviors(), "theme")) << "a new theme on every request";
}

// The theme, the app strip and the contact card follow the dark-mode flag at
// their next call; the contact card has no light branch.
TEST_F(MessagesGroupTest, ThemeStripAndContactCardFollowTheSwitch) {
    launchApp(sim::chatkit::messagesApp());
    id footer = view("CKBrowserSwitcherFooterView", CGRectMake(0, 0, 375, 68));
    id plugin = view("CKBrowserPluginCell", CGRectMake(0, 0, 56, 56));
    id contact = object("CNContactViewController");
    id card = get(contact, "view");
    send<void>(card, sel("setBackgroundColor:"), color::whiteColor());
    for (id v : {footer, plugin}) layout(v);
    send<void>(contact, sel("viewDidLayoutSubviews"));
    EXPECT_TRUE(inverted(footer));
    EXPECT_TRUE(inverted(plugin));
    EXPECT_EQ(background(card), (color::RGBA{0, 0, 0, 1}));

    switchApps(false);
    EXPECT_EQ(themeName(), "CKUIThemeLight");
    for (id v : {footer, plugin}) {
        EXPECT_TRUE(inverted(v)) << "nothing changes before the next layout";
        layout(v);
        EXPECT_TRUE(filters(v).empty());
    }
    send<void>(contact, sel("viewDidLayoutSubviews"));
    EXPECT_EQ(background(card), (color::RGBA{0, 0, 0, 1}));

    switchApps(true);
    EXPECT_EQ(themeName(), "CKUIThemeDark");
}

// Messages whose ChatKit has no dark theme: the behaviour keeps handing out
// the theme it would have had, never none.
TEST_F(MessagesGroupTest, WithoutTheDarkThemeTheApplicationsThemeStays) {
    launchApp(sim::chatkit::messagesAppWithoutDarkTheme(), true, distinctColours());
    ASSERT_EQ(host::lookUpClass("CKUIThemeDark"), nullptr);
    EXPECT_EQ(umbraneapps::installedGroup(), umbraneapps::InstalledGroup::Messages);
    EXPECT_TRUE(appState().darkModeEnabled);
    EXPECT_EQ(themeName(), "CKUIThemeLight");
}

// Button titles whose default colour is a grey or black are inverted while
// dark, and given back at a light layout (inverted, a dark title would turn
// white on the light interface); other colours are left as they are. The
// row alone, on the host's own button labels and their default attributes.
TEST_F(MessagesGroupTest, GreyButtonTitlesAreInvertedOnlyWhileDark) {
    writeList(prefs::kEnabledAppsFile, {});
    writeList(prefs::kAppListFile, {});
    writeAppSettings(false, distinctColours());
    start({}, sim::chatkit::messagesApp());
    ASSERT_EQ(umbraneapps::installedGroup(), umbraneapps::InstalledGroup::None);
    hooks::Group group;
    umbraneapps::messages::installUIButtonLabel(group);
    EXPECT_EQ(group.hooksInstalled(), 1);
    struct Case {
        id colour;
        bool greyOrBlack;
    };
    const Case cases[] = {
        {color::white(0.5, 1), true},
        {color::black(), true},
        {color::whiteColor(), false},
        {color::rgba(0, 122 / 255.0, 1, 1), false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ns::utf8(get(c.colour, "description")));
        id label = view("UIButtonLabel");
        send<void>(label, sel("setTextColor:"), c.colour);
        id attributes = send<id>(label, sel("_cachedDefaultAttributes"));
        EXPECT_EQ(send<id>(attributes, sel("objectForKey:"), ns::string("NSColor")), c.colour);
        appState().darkModeEnabled = true;
        layout(label);
        EXPECT_EQ(inverted(label), c.greyOrBlack) << "dark";
        appState().darkModeEnabled = false;
        layout(label);
        EXPECT_TRUE(filters(label).empty()) << "light";
    }
}

}  // namespace

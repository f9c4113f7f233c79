// Messages: its own group of six rows instead of the main group. The
// application draws with the theme it is handed; the library darkens only the
// app strip, grey button titles and the contact card.
#include "applications/AppViews.h"
#include "applications/messages/MessagesGroup.h"
#include "sim/apps/ChatKit.h"
#include "sim/runtime/ClassBuilder.h"
#include "sim/uikit/PrivateClasses.h"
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

// A chat application whose framework has no dark theme: the behaviour keeps
// handing out the theme it would have had, never none.
TEST_F(MessagesGroupTest, WithoutTheDarkThemeTheApplicationsThemeStays) {
    device().addFramework({"Chat without a dark theme",
                           [](const sim::Device&, const sim::Identity& i) { return i.name == "Chat"; },
                           [](sim::Runtime& rt) {
                               sim::declare(rt, "CKUITheme", "NSObject");
                               sim::declare(rt, "CKUIThemeLight", "CKUITheme");
                               sim::ClassBuilder<>(rt, "CKUIBehavior", "NSObject")
                                   .method("theme", +[](id, SEL) { return host::make("CKUIThemeLight"); });
                               sim::declare(rt, "CKUIBehaviorPhone", "CKUIBehavior");
                           },
                           nullptr});
    start({}, sim::identities::application("com.example.chat", "Chat"));
    appState().darkModeEnabled = true;
    hooks::Group group;
    umbraneapps::messages::installCKUIBehaviorPhone(group);
    EXPECT_EQ(group.hooksInstalled(), 1);
    id phone = object("CKUIBehaviorPhone");
    EXPECT_EQ(ns::classNameOf(get(phone, "theme")), "CKUIThemeLight");
}

// What a label's default title attributes answer, set per label by the test.
char kAttributesKey = 0;
char kColourKey = 0;
id storedAttributes(id self, SEL) { return host::associated(self, &kAttributesKey); }
id colourForKey(id self, SEL, id key) { return ns::utf8(key) == "NSColor" ? host::associated(self, &kColourKey) : nullptr; }

// Button titles whose default colour is a grey or black are inverted, in
// both modes; other colours, and labels without the attributes, are left as
// they are, and nothing stops the process.
TEST_F(MessagesGroupTest, GreyButtonTitlesAreInverted) {
    device().addFramework({"Button labels", sim::livesWithChatKit,
                           [](sim::Runtime& rt) { sim::declare(rt, "UIButtonLabel", "UILabel"); }, nullptr});
    for (bool dark : {true, false}) {
        launchApp(sim::chatkit::messagesApp(), dark);
        Class attributes = host::createSubclass(host::lookUpClass("NSObject"), "TitleAttributes");
        host::addMethod(attributes, sel("objectForKey:"), reinterpret_cast<IMP>(&colourForKey), "@@:@");
        host::registerClass(attributes);
        host::addMethod(host::lookUpClass("UIButtonLabel"), sel("_cachedDefaultAttributes"),
                        reinterpret_cast<IMP>(&storedAttributes), "@@:");
        struct Case {
            id colour;
            bool inverted;
        };
        const Case cases[] = {
            {color::white(0.5, 1), true},
            {color::black(), true},
            {color::whiteColor(), false},
            {color::rgba(0, 122 / 255.0, 1, 1), false},
            {nullptr, false},
        };
        for (const Case& c : cases) {
            id label = view("UIButtonLabel");
            id attrs = object("TitleAttributes");
            host::setAssociated(label, &kAttributesKey, attrs, Association::Retain);
            host::setAssociated(attrs, &kColourKey, c.colour, Association::Retain);
            layout(label);
            EXPECT_EQ(inverted(label), c.inverted) << ns::utf8(get(c.colour, "description")) << (dark ? " dark" : " light");
        }
        id plain = view("UIButtonLabel");
        layout(plain);
        EXPECT_TRUE(filters(plain).empty()) << "no attributes";
        stop();
    }
}

}  // namespace

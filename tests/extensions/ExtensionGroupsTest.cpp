/*
 * Exercises the theming rules for widget and service hosts. Each test enters a host identity, sets
 * the relevant switches, builds views or controllers, lays them out, then checks inversion
 * filters, background or text colours, or whether a change listener answers. The fixture helpers
 * build a controller with its view already loaded, deliver viewWillAppear:, and ask an object for
 * hasChangeListener. Most tests change settings before layout or appearance, and use switchDark to
 * flip the mode on objects already set up.
 */
#include "tests/support/ProcessFixture.h"

namespace {

using sim::identities::service;

class ExtensionGroupsTest : public theming_test::ProcessFixture {
protected:
    static id controller() {
        // Reading view makes the controller load it, so later checks find a root view to inspect.
        id c = host::make("UIViewController");
        get(c, "view");
        return c;
    }
    // Passes false as the animated flag.
    static void appear(id c) { send<void>(c, sel("viewWillAppear:"), false); }
    static bool listens(id object) { return send<bool>(object, sel("hasChangeListener")); }
};

// --- widgets ---------------------------------------------------------------------------

TEST_F(ExtensionGroupsTest, WeatherWidgetInvertsInDarkModeAndFollowsSwitches) {
    enter(sim::identities::weatherWidget());
    settings().enableWidgets = true;
    settings().darkModeEnabled = true;
    id image = make("UIImageView");
    id c = controller();
    layout(image);
    appear(c);
    // In dark mode, with widgets on, both the image view and the controller's root view come out
    // inverted.
    EXPECT_TRUE(inverted(image));
    EXPECT_TRUE(inverted(get(c, "view")));

    // Turning dark off clears every filter on both objects, and turning it back on restores
    // inversion.
    switchDark(false);
    EXPECT_TRUE(filters(image).empty());
    EXPECT_TRUE(filters(get(c, "view")).empty());
    // The generic widget group's listener methods were refused: the
    // controller keeps inverting its root layer.
    switchDark(true);
    EXPECT_TRUE(inverted(image));
    EXPECT_TRUE(inverted(get(c, "view")));
}

TEST_F(ExtensionGroupsTest, WeatherWidgetWithWidgetsOffNeitherInvertsNorListens) {
    enter(sim::identities::weatherWidget());
    settings().enableWidgets = false;
    settings().darkModeEnabled = true;
    id image = make("UIImageView");
    id c = controller();
    layout(image);
    appear(c);
    // With widgets off nothing is themed and neither object answers as a listener, even in dark
    // mode.
    EXPECT_TRUE(filters(image).empty());
    EXPECT_TRUE(filters(get(c, "view")).empty());
    EXPECT_FALSE(listens(image));
    EXPECT_FALSE(listens(c));
}

TEST_F(ExtensionGroupsTest, WidgetsInLightModeListenAndInvertOnlyAfterTheSwitch) {
    enter(sim::identities::weatherWidget());
    settings().enableWidgets = true;
    settings().darkModeEnabled = false;
    id image = make("UIImageView");
    layout(image);
    // In light mode the image stays unfiltered but already listens, which is why the later switch
    // to dark can invert it.
    EXPECT_TRUE(filters(image).empty());
    EXPECT_TRUE(listens(image));
    switchDark(true);
    EXPECT_TRUE(inverted(image));
}

TEST_F(ExtensionGroupsTest, RemindersWidgetThemesOnlyViewsAtMostTwentyPointsFromTheLeft) {
    enter(sim::identities::remindersWidget());
    settings().enableWidgets = true;
    settings().darkModeEnabled = true;
    struct Case {
        double x, width;
        bool themed;
    };
    // Views at x from -5 up to 20 are themed and listen, while x 20.5 does neither, so 20 itself
    // is inside the bound.
    for (Case c : {Case{0, 300, true}, Case{20, 300, true}, Case{20.5, 10, false}, Case{-5, 10, true}}) {
        id v = make("UIView", {{c.x, 0}, {c.width, 40}});
        layout(v);
        EXPECT_EQ(inverted(v), c.themed) << c.x;
        EXPECT_EQ(listens(v), c.themed) << c.x;
    }
}

TEST_F(ExtensionGroupsTest, StocksWidgetInvertsButtonsAlwaysAndImagesOnlyInDarkMode) {
    enter(sim::identities::stocksWidget());
    settings().enableWidgets = false;
    settings().darkModeEnabled = false;
    id button = make("UIButton");
    id image = make("UIImageView");
    layout(button);
    layout(image);
    // Buttons invert even with widgets and dark mode both off, while the image view waits for both
    // switches.
    EXPECT_TRUE(inverted(button));
    EXPECT_TRUE(filters(image).empty());

    settings().enableWidgets = true;
    settings().darkModeEnabled = true;
    id c = controller();
    // The image is laid out again after the switches change, and only then is it inverted.
    layout(image);
    appear(c);
    EXPECT_TRUE(inverted(image));
    EXPECT_TRUE(inverted(get(c, "view")));
    // Switching to light clears the filters on the controller's root view.
    switchDark(false);
    EXPECT_TRUE(filters(get(c, "view")).empty());
}

// --- authentication sheet, sharing service, share sheet ----------------------------------

long blurStyle(id effectView) {
    // Reads the _style ivar of the view's effect, or -1 when that ivar cannot be read.
    return host::integerIvar(send<id>(effectView, sel("effect")), "_style").value_or(-1);
}

TEST_F(ExtensionGroupsTest, AuthenticationSheetIsDarkWhenAlertsAreThemedInEitherMode) {
    enter(service("com.apple.CoreAuthUI", "CoreAuthUI"));
    // With alerts themed, the sheet looks the same in light and in dark mode.
    for (bool dark : {false, true}) {
        settings().enableAlerts = true;
        settings().darkModeEnabled = dark;
        id effect = make("UIVisualEffectView");
        layout(effect);
        EXPECT_EQ(blurStyle(effect), 2) << dark;
        EXPECT_TRUE(same(get(effect, "backgroundColor"), color::black())) << dark;

        id label = make("UILabel");
        // Before layout, the label gets a vibrantDark filter and a black multiply colour, so the
        // checks after layout show that layout strips both.
        id vibrant = send<id>(host::lookUpClass("CAFilter"), sel("filterWithType:"), ns::string("vibrantDark"));
        send<void>(layer(label), sel("setFilters:"), ns::array({vibrant}));
        send<void>(layer(label), sel("setContentsMultiplyColor:"), color::cgColor(color::black()));
        send<void>(label, sel("setTextColor:"), color::rgba(1, 0, 0, 1));
        // The red text is already white when read back, before any layout.
        EXPECT_TRUE(same(get(label, "textColor"), color::whiteColor())) << dark;
        layout(label);
        EXPECT_TRUE(filters(label).empty()) << dark;
        EXPECT_EQ(get(layer(label), "contentsMultiplyColor"), nullptr) << dark;
    }

    // With alerts off, a text colour is kept exactly as it was set.
    settings().enableAlerts = false;
    id label = make("UILabel");
    send<void>(label, sel("setTextColor:"), color::rgba(1, 0, 0, 1));
    EXPECT_TRUE(same(get(label, "textColor"), color::rgba(1, 0, 0, 1)));
}

TEST_F(ExtensionGroupsTest, BackdropsAreEmptiedForGood) {
    for (const char* bundle : {"com.apple.CoreAuthUI", "com.apple.UIKit.ShareUI"}) {
        enter(service(bundle, "host"));
        settings().enableAlerts = true;
        id backdrop = make("_UIBackdropView");
        id inside = make("UIView");
        send<void>(backdrop, sel("addSubview:"), inside);
        layout(backdrop);
        // Views inside the backdrop are hidden with alpha 0, and the backdrop itself turns black.
        EXPECT_TRUE(send<bool>(inside, sel("isHidden"))) << bundle;
        EXPECT_EQ(send<double>(inside, sel("alpha")), 0.0) << bundle;
        EXPECT_TRUE(same(get(backdrop, "backgroundColor"), color::black())) << bundle;
        // Turning alerts off and laying out again does not bring the hidden contents back.
        settings().enableAlerts = false;
        layout(backdrop);
        EXPECT_TRUE(send<bool>(inside, sel("isHidden"))) << bundle;
    }
}

TEST_F(ExtensionGroupsTest, SharingServiceInvertsScreenTallCardsAndThinStrips) {
    device().setScreenSize({375, 667});
    enter(service("com.apple.SharingViewService", "SharingViewService"));
    struct Case {
        double height;
        bool ignoreAirPods, alerts, inverted;
    };
    // On a 375 by 667 screen, full-width views 648 points tall or more, or under 20 points, are
    // inverted: 648 is and 647 is not, 19 is and 20 is not. Setting ignoreAirPods, or turning
    // alerts off, stops inversion at any height.
    const Case cases[] = {
        {650, false, true, true},  {647, false, true, false}, {648, false, true, true},
        {19, false, true, true},   {20, false, true, false},  {0, false, true, true},
        {650, true, true, false},  {19, true, true, false},   {650, false, false, false},
    };
    for (const Case& c : cases) {
        settings().ignoreAirPods = c.ignoreAirPods;
        settings().enableAlerts = c.alerts;
        id v = make("UIView", {{0, 0}, {375, c.height}});
        layout(v);
        EXPECT_EQ(inverted(v), c.inverted) << c.height << " ignore " << c.ignoreAirPods << " alerts " << c.alerts;
    }
}

TEST_F(ExtensionGroupsTest, ShareSheetPanelsTurnBlackOnlyWithinTheStrictBounds) {
    device().setScreenSize({375, 667});
    enter(service("com.apple.UIKit.ShareUI", "ShareUI"));
    settings().enableAlerts = true;
    struct Case {
        double width, height;
        bool black;
    };
    // Width must lie strictly between half the 375-point screen (187.5) and its full width, and
    // height must be strictly above a quarter of the 667-point screen (166.75). So 188 by 200
    // turns black, widths 187.5 and 375 do not, 300 by 166.75 does not, and 300 by 167 does.
    const Case cases[] = {
        {300, 200, true},  {375, 200, false},    {187.5, 200, false}, {188, 200, true},
        {300, 166.75, false}, {300, 167, true}, {400, 500, false},
    };
    for (const Case& c : cases) {
        id v = make("UIView", {{0, 0}, {c.width, c.height}});
        send<void>(v, sel("setBackgroundColor:"), color::whiteColor());
        layout(v);
        EXPECT_EQ(same(get(v, "backgroundColor"), color::black()), c.black) << c.width << " x " << c.height;
    }
}

TEST_F(ExtensionGroupsTest, ShareSheetCellsAreBlackWhateverWasSet) {
    enter(service("com.apple.UIKit.ShareUI", "ShareUI"));
    settings().enableAlerts = true;
    id cell = host::make("UITableViewCell");
    id content = get(cell, "contentView");
    send<void>(cell, sel("setBackgroundColor:"), color::whiteColor());
    send<void>(content, sel("setBackgroundColor:"), color::whiteColor());
    // Whatever colour is set, the cell reads black and its content view reads nil.
    EXPECT_TRUE(same(get(cell, "backgroundColor"), color::black()));
    EXPECT_EQ(get(content, "backgroundColor"), nullptr);

    id text = make("UITextView");
    send<void>(text, sel("setTextColor:"), color::black());
    // Black text set on a text view reads back white.
    EXPECT_TRUE(same(get(text, "textColor"), color::whiteColor()));

    // With alerts off, both colours stick as set.
    settings().enableAlerts = false;
    send<void>(cell, sel("setBackgroundColor:"), color::rgba(0, 0, 1, 1));
    send<void>(content, sel("setBackgroundColor:"), color::rgba(0, 1, 0, 1));
    EXPECT_TRUE(same(get(cell, "backgroundColor"), color::rgba(0, 0, 1, 1)));
    EXPECT_TRUE(same(get(content, "backgroundColor"), color::rgba(0, 1, 0, 1)));
}

TEST_F(ExtensionGroupsTest, ShareSheetDimmingViewIsInverted) {
    enter(service("com.apple.UIKit.ShareUI", "ShareUI"));
    settings().enableAlerts = true;
    id dimming = make("_UIDimmingKnockoutBackdropView");
    layout(dimming);
    // The dimming view is inverted once it is laid out.
    EXPECT_TRUE(inverted(dimming));
}

// --- Messages notification extension ---------------------------------------------------

TEST_F(ExtensionGroupsTest, MessagesThemeIsAFreshDarkThemeOnlyInDarkMode) {
    enter(service("com.apple.MobileSMS.MessagesNotificationExtension", "MessagesNotificationExtension"));
    for (const char* behaviorClass : {"CKUIBehaviorPhone", "CKUIBehaviorPad"}) {
        id behavior = host::make(behaviorClass);
        settings().darkModeEnabled = true;
        // In dark mode each read of theme builds a new CKUIThemeDark, so two reads give different
        // objects. In light mode the class read is CKUIThemeLight.
        id first = get(behavior, "theme");
        EXPECT_EQ(ns::classNameOf(first), "CKUIThemeDark") << behaviorClass;
        EXPECT_NE(get(behavior, "theme"), first) << behaviorClass;
        settings().darkModeEnabled = false;
        EXPECT_EQ(ns::classNameOf(get(behavior, "theme")), "CKUIThemeLight") << behaviorClass;
    }
}

TEST_F(ExtensionGroupsTest, MessagesBrowserAndContactCardFollowTheModeAtLayout) {
    enter(service("com.apple.MobileSMS.MessagesNotificationExtension", "MessagesNotificationExtension"));
    id footer = make("CKBrowserSwitcherFooterView");
    id contact = host::make("CNContactViewController");
    settings().darkModeEnabled = true;
    layout(footer);
    // The contact controller is driven straight through viewDidLayoutSubviews, after which its
    // view is black in dark mode.
    send<void>(contact, sel("viewDidLayoutSubviews"));
    EXPECT_TRUE(inverted(footer));
    EXPECT_TRUE(same(get(get(contact, "view"), "backgroundColor"), color::black()));
    settings().darkModeEnabled = false;
    // After switching to light, a new layout clears the footer's filters.
    layout(footer);
    EXPECT_TRUE(filters(footer).empty());
}

}  // namespace

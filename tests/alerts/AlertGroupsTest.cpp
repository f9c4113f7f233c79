/*
 * Checks the alert, action menu, interface action and prompt-process theming. Each test makes host
 * objects in a simulated process and reads back their colours, images and flags. AlertGroupsTest
 * covers light mode with switchDark(false) on existing objects, or sets settings().darkModeEnabled
 * before making a fresh object for each mode. PromptProcessTest enters a service process for each
 * case. Colours are compared with same(), or component by component with grey().
 */
#include "tests/support/ProcessFixture.h"

#include <cmath>

namespace {

using sim::identities::service;

// SpringBoard, where dark mode starts on.
class AlertGroupsTest : public theming_test::ProcessFixture {
protected:
    void SetUp() override { enter(sim::identities::springBoard()); }

    // All four components must match within 1e-9, so grey(c, 0.05, 0.2) accepts only RGBA (0.05,
    // 0.05, 0.05, 0.2); a tinted colour of similar brightness fails.
    static bool grey(id colour, double level, double alpha) {
        color::RGBA c = color::components(colour);
        return std::abs(c.r - level) < 1e-9 && std::abs(c.g - level) < 1e-9 && std::abs(c.b - level) < 1e-9 &&
               std::abs(c.a - alpha) < 1e-9;
    }
    // This may be nil, which the light-mode expectations compare against.
    static id background(id view) { return get(view, "backgroundColor"); }
};

// --- action menus ----------------------------------------------------------------------

TEST_F(AlertGroupsTest, PlatterIsNearlyBlackInDarkModeAndNearlyWhiteInLight) {
    // The mode is set before the controller is made, so each platter is built entirely in one mode
    // and no switch is involved.
    for (bool dark : {true, false}) {
        settings().darkModeEnabled = dark;
        id platter = host::make("SBUIActionPlatterViewController");
        id view = get(platter, "view");
        EXPECT_TRUE(grey(background(view), dark ? 0.05 : 0.95, 0.2)) << dark;
    }
}

TEST_F(AlertGroupsTest, ActionGlyphsBecomeTemplatesTintedWhiteOnlyInDarkMode) {
    id action = make("SBUIActionView");
    send<void>(action, sel("_setupSubviews"));
    id image = host::ivar(action, "_imageView");
    // Expects rendering mode 2 together with the forced template flag, a white tint and an empty
    // compositing filter on the image's layer.
    EXPECT_EQ(send<long>(get(image, "image"), sel("renderingMode")), 2);
    EXPECT_TRUE(send<bool>(image, sel("shouldForceTemplateImage")));
    EXPECT_TRUE(same(get(image, "tintColor"), color::whiteColor()));
    EXPECT_EQ(ns::utf8(get(layer(image), "compositingFilter")), "");
    // Both legibility-treated copies are expected to be hidden through alpha 0.
    for (const char* legibility : {"_legibilityTreatedImageView", "_legibilityTreatedTitleLabel"})
        EXPECT_EQ(send<double>(host::ivar(action, legibility), sel("alpha")), 0.0) << legibility;

    // After the switch the same image view shows a black tint without a second setup.
    switchDark(false);
    EXPECT_TRUE(same(get(image, "tintColor"), color::black()));
}

TEST_F(AlertGroupsTest, GlyphsWithoutAMultiplyColourAreLeftAsTheHostMadeThem) {
    id action = make("SBUIActionView");
    id image = make("UIImageView");
    // A named image replaces the host's image view before setup; the glyph keeps rendering mode 0
    // and no forced template, while the title's legibility copy is still hidden.
    send<void>(image, sel("setImage:"), send<id>(host::lookUpClass("UIImage"), sel("imageNamed:"), ns::string("x")));
    host::setIvar(action, "_imageView", image);
    send<void>(action, sel("_setupSubviews"));
    EXPECT_EQ(send<long>(get(image, "image"), sel("renderingMode")), 0);
    EXPECT_FALSE(send<bool>(image, sel("shouldForceTemplateImage")));
    EXPECT_EQ(send<double>(host::ivar(action, "_legibilityTreatedTitleLabel"), sel("alpha")), 0.0);
}

TEST_F(AlertGroupsTest, HighlightedRowsDarkenOnlyInDarkMode) {
    id action = make("SBUIActionView");
    send<void>(action, sel("setHighlighted:"), true);
    // In dark mode a highlighted row gets black at alpha 0.4; a row made after the switch keeps a
    // nil background.
    EXPECT_TRUE(grey(background(action), 0, 0.4));

    switchDark(false);
    id light = make("SBUIActionView");
    send<void>(light, sel("setHighlighted:"), true);
    EXPECT_EQ(background(light), nullptr);
}

TEST_F(AlertGroupsTest, KeylineShowsTranslucentWhiteInDarkModeOnly) {
    id keyline = make("SBUIActionKeylineView");
    // The keyline is styled once it is added to a superview: white at alpha 0.3 in dark mode, then
    // nil after the switch.
    send<void>(make("UIView"), sel("addSubview:"), keyline);
    EXPECT_TRUE(grey(background(keyline), 1, 0.3));
    switchDark(false);
    EXPECT_EQ(background(keyline), nullptr);
}

// --- interface actions -----------------------------------------------------------------

TEST_F(AlertGroupsTest, ActionLabelsAreWhiteInDarkModeAndTheHostsAfterASwitch) {
    id labels = make("_UIInterfaceActionLabelsPropertyView");
    // Autoreleased because, by the Cocoa naming rule, a method starting with new returns an object
    // the caller owns.
    id label = host::autorelease(send<id>(labels, sel("_newLabel")));
    // The host's blue is kept as the correct value: white is shown in dark mode, and blue comes
    // back after the switch.
    send<void>(label, sel("setTextColor:"), color::rgba(0, 0, 1, 1));
    EXPECT_TRUE(same(get(label, "textColor"), color::whiteColor()));
    switchDark(false);
    EXPECT_TRUE(same(get(label, "textColor"), color::rgba(0, 0, 1, 1)));
}

TEST_F(AlertGroupsTest, SeparatorsFromEitherInitialiserFollowTheMode) {
    Class cls = host::lookUpClass("_UIInterfaceActionBlendingSeparatorView");
    // Both initialisers are covered, so a separator built through either path must follow the
    // mode.
    id plain = host::autorelease(send<id>(send<id>(cls, sel("alloc")), sel("init")));
    id filtered = host::autorelease(send<id>(send<id>(cls, sel("alloc")),
                                             sel("initWithTopLevelFilters:compositingColors:compositingFilterModes:"),
                                             static_cast<id>(nullptr), static_cast<id>(nullptr),
                                             static_cast<id>(nullptr)));
    for (id separator : {plain, filtered}) {
        // A mid-grey set by the host shows as grey 0.95 at alpha 0.25 in dark mode, and as opaque
        // 0.5 after the switch.
        send<void>(separator, sel("setBackgroundColor:"), color::rgba(0.5, 0.5, 0.5, 1));
        EXPECT_TRUE(grey(background(separator), 0.95, 0.25));
    }
    switchDark(false);
    for (id separator : {plain, filtered}) EXPECT_TRUE(grey(background(separator), 0.5, 1));
}

TEST_F(AlertGroupsTest, HighlightViewsShowFaintBlackInDarkMode) {
    id row = make("_UIInterfaceActionSystemRepresentationView");
    send<void>(row, sel("_reloadBackgroundHighlightView"));
    id highlight = get(row, "backgroundHighlightView");
    // ASSERT rather than EXPECT, because the colour checks below would read from a nil view.
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(grey(background(highlight), 0, 0.15));
    switchDark(false);
    EXPECT_EQ(background(highlight), nullptr);
}

// --- alerts and sheets -----------------------------------------------------------------

TEST_F(AlertGroupsTest, AlertsAreDarkWithAlertsThemedInBothModes) {
    // With alerts on, the results are the same in both modes: white title and message, a black
    // dimming view with its subviews hidden, and black cancel-background parts.
    for (bool dark : {true, false}) {
        settings().enableAlerts = true;
        settings().darkModeEnabled = dark;
        id alert = make("_UIAlertControllerView");
        id title = make("UILabel"), message = make("UILabel");
        host::setIvar(alert, "_titleLabel", title);
        host::setIvar(alert, "_messageLabel", message);
        layout(alert);  // no detail label: skipped
        EXPECT_TRUE(same(get(title, "textColor"), color::whiteColor())) << dark;
        EXPECT_TRUE(same(get(message, "textColor"), color::whiteColor())) << dark;

        id dimming = make("_UIDimmingKnockoutBackdropView");
        id inside = make("UIView");
        send<void>(dimming, sel("addSubview:"), inside);
        layout(dimming);
        EXPECT_TRUE(send<bool>(inside, sel("isHidden"))) << dark;
        EXPECT_TRUE(same(background(dimming), color::black())) << dark;

        id cancel = make("_UIAlertControlleriOSActionSheetCancelBackgroundView");
        id part = make("UIView");
        send<void>(cancel, sel("addSubview:"), part);
        layout(cancel);
        EXPECT_TRUE(same(background(part), color::black())) << dark;
    }
}

TEST_F(AlertGroupsTest, AlertsAreLeftAloneWithAlertsOff) {
    settings().enableAlerts = false;
    // With alerts off, the dimming view keeps its subview visible and has no background.
    id dimming = make("_UIDimmingKnockoutBackdropView");
    id inside = make("UIView");
    send<void>(dimming, sel("addSubview:"), inside);
    layout(dimming);
    EXPECT_FALSE(send<bool>(inside, sel("isHidden")));
    EXPECT_EQ(background(dimming), nullptr);
}

TEST_F(AlertGroupsTest, RemoteCardsAreInvertedByServiceAndMode) {
    struct Case {
        const char* controllerClass;
        const char* key;
        const char* value;
        bool alerts, dark, inverted;
    };
    // The ProximityStatus proxy is inverted in both modes; the two AuthKit bundles are inverted
    // only in dark mode. Unknown services, and any case with alerts off, are never inverted.
    const Case cases[] = {
        {"_SBRemoteAlertHostViewController", "setServiceClassName:", "ProximityStatusViewControllerProxy", true, true,
         true},
        {"_SBRemoteAlertHostViewController", "setServiceClassName:", "ProximityStatusViewControllerProxy", true, false,
         true},
        {"_SBRemoteAlertHostViewController", "setServiceClassName:", "ProximityStatusViewControllerProxy", false, true,
         false},
        {"_SBRemoteAlertHostViewController", "setServiceClassName:", "OtherProxy", true, true, false},
        {"_SBRemoteAlertContentHostViewController", "setServiceBundleIdentifier:",
         "com.apple.AuthKitUI.AKLocationSignInAlert", true, true, true},
        {"_SBRemoteAlertContentHostViewController", "setServiceBundleIdentifier:",
         "com.apple.AuthKitUI.AKSecondFactorAlert", true, true, true},
        {"_SBRemoteAlertContentHostViewController", "setServiceBundleIdentifier:",
         "com.apple.AuthKitUI.AKSecondFactorAlert", true, false, false},
        {"_SBRemoteAlertContentHostViewController", "setServiceBundleIdentifier:",
         "com.apple.AuthKitUI.AKLocationSignInAlert", true, false, false},
        {"_SBRemoteAlertContentHostViewController", "setServiceBundleIdentifier:",
         "com.apple.AuthKitUI.AKLocationSignInAlert", false, true, false},
        {"_SBRemoteAlertContentHostViewController", "setServiceBundleIdentifier:", "com.apple.other", true, true,
         false},
    };
    for (const Case& c : cases) {
        settings().enableAlerts = c.alerts;
        settings().darkModeEnabled = c.dark;
        id controller = host::make(c.controllerClass);
        send<void>(controller, sel(c.key), ns::string(c.value));
        // The view is checked only after both viewDidLayoutSubviews and viewDidAppear: have run.
        send<void>(controller, sel("viewDidLayoutSubviews"));
        send<void>(controller, sel("viewDidAppear:"), false);
        EXPECT_EQ(inverted(get(controller, "view")), c.inverted)
            << c.value << " alerts " << c.alerts << " dark " << c.dark;
    }
}

// --- prompt processes ------------------------------------------------------------------

class PromptProcessTest : public theming_test::ProcessFixture {};

TEST_F(PromptProcessTest, CardsNarrowerThanTheScreenAreOpaqueBlackAndTextWhite) {
    struct Case {
        const char* bundle;
        bool themed;
    };
    // Four bundles are expected to be themed; SharingViewService is not.
    const Case cases[] = {
        {"com.apple.ScreenTimeUI.ScreenTimeNotificationExtension", true},
        {"com.apple.mobilecal.NotificationContentExtension", true},
        {"com.apple.AuthKitUI.AKLocationSignInAlert", true},
        {"com.apple.AuthKitUI.AKSecondFactorAlert", true},
        {"com.apple.SharingViewService", false},
    };
    for (const Case& c : cases) {
        enter(service(c.bundle, "prompt"));
        // The setting is applied after entering each process.
        settings().enableAlerts = true;
        // The 100-point card turns opaque black (grey 0, alpha 1) when themed; the 375-point view
        // is expected to stay white in every case.
        id card = make("UIView", {{0, 0}, {100, 100}});
        id full = make("UIView", {{0, 0}, {375, 100}});
        send<void>(card, sel("setBackgroundColor:"), color::whiteColor());
        send<void>(full, sel("setBackgroundColor:"), color::whiteColor());
        EXPECT_EQ(same(get(card, "backgroundColor"), color::white(0, 1)), c.themed) << c.bundle;
        EXPECT_TRUE(same(get(full, "backgroundColor"), color::whiteColor())) << c.bundle;

        id label = make("UILabel");
        send<void>(label, sel("setTextColor:"), color::black());
        // In themed processes a black text colour reads back as white.
        EXPECT_EQ(same(get(label, "textColor"), color::whiteColor()), c.themed) << c.bundle;
    }
}

TEST_F(PromptProcessTest, LayoutReappliesTheRuleAndAlertsOffPassesColoursThrough) {
    enter(service("com.apple.AuthKitUI.AKSecondFactorAlert", "AKSecondFactorAlert"));
    settings().enableAlerts = false;
    id card = make("UIView", {{0, 0}, {100, 100}});
    send<void>(card, sel("setBackgroundColor:"), color::whiteColor());
    // With alerts off, both the setter and layout leave the card white.
    layout(card);
    EXPECT_TRUE(same(get(card, "backgroundColor"), color::whiteColor()));

    settings().enableAlerts = true;
    // Turning alerts on and laying out again turns the same card black without a new setter call.
    layout(card);
    EXPECT_TRUE(same(get(card, "backgroundColor"), color::white(0, 1)));
}

}  // namespace

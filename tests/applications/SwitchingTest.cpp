// A switch of dark mode reaching a running application: the status bar, the
// library's dark-mode flag, and an application that was in the background.
#include "applications/AppViews.h"
#include "loader/DeviceImage.h"
#include "sim/controlcenter/ControlCenter.h"
#include "tests/support/AppFixture.h"

namespace {

using testing_support::AppFixture;

// Helpers build a laid-out status bar and a view controller that has appeared once, which the
// switching tests then watch.
class SwitchingTest : public AppFixture {
protected:
    // A status-bar window holding a status bar of `barClass`, laid out.
    id statusBar(const char* barClass = "UIStatusBar") {
        // The bar is placed in a status-bar window and both are laid out, window first. Any
        // layout-time hook on either has then run before the test reads the foreground colour.
        id window = view("UIStatusBarWindow", {{0, 0}, {375, 20}});
        id bar = view(barClass, {{0, 0}, {375, 20}});
        send<void>(window, sel("addSubview:"), bar);
        layout(window);
        layout(bar);
        return bar;
    }
    static id foreground(id bar) { return send<id>(bar, sel("foregroundColor")); }
    // Compares object identity with the shared white colour, not its components; a null colour is
    // never white.
    static bool white(id colour) { return colour && colour == color::whiteColor(); }

    // A view controller that has appeared once.
    id appearedController() {
        id controller = object("UIViewController");
        send<void>(controller, sel("viewWillAppear:"), false);
        return controller;
    }
};

TEST_F(SwitchingTest, StatusBarFollowsTheSwitch) {
    // The legacy and the modern status-bar classes must both follow the switch. Each gets a fresh
    // launch, stopped at the end of its iteration.
    for (const char* barClass : {"UIStatusBar", "UIStatusBar_Modern"}) {
        SCOPED_TRACE(barClass);
        launchApp(weather(), true);
        id bar = statusBar(barClass);
        EXPECT_TRUE(white(foreground(bar)));
        switchApps(false);
        // A null foreground colour means the bar has gone back to its own look.
        EXPECT_EQ(foreground(bar), nullptr);
        EXPECT_FALSE(appState().darkModeEnabled);
        switchApps(true);
        EXPECT_TRUE(white(foreground(bar)));
        EXPECT_TRUE(appState().darkModeEnabled);
        stop();
    }
    // Launched in light mode the bar keeps its own look.
    launchApp(weather(), false);
    EXPECT_EQ(foreground(statusBar()), nullptr);
}

// With Eclipse installed and the bar marked eclipsed, laying out the bar leaves its foreground
// unset. The window still gains a change listener when it is laid out.
TEST_F(SwitchingTest, EclipseGuardLeavesTakenObjectsAlone) {
    device().installAddOn("Eclipse");
    launchApp(weather(), true);
    id window = view("UIStatusBarWindow", {{0, 0}, {375, 20}});
    id bar = view("UIStatusBar", {{0, 0}, {375, 20}});
    send<void>(bar, sel("setEclipsed:"), true);
    layout(bar);
    EXPECT_EQ(foreground(bar), nullptr);
    layout(window);
    EXPECT_TRUE(send<bool>(window, sel("hasChangeListener")));
}

TEST_F(SwitchingTest, TheModuleTurnsTheRunningApplicationBack) {
    Process& springBoard = launch(sim::identities::springBoard());
    launchApp(weather(), true);
    id bar = statusBar();
    ASSERT_TRUE(white(foreground(bar)));
    // The switch is made by tapping the module in SpringBoard rather than posting directly; the
    // device clock is advanced a second before each check.
    ASSERT_TRUE(sim::controlcenter::tapModule(device(), loader::kUmbraneModule));
    device().advance(1.0);
    EXPECT_EQ(foreground(bar), nullptr);
    EXPECT_FALSE(appState().darkModeEnabled);
    ASSERT_TRUE(sim::controlcenter::tapModule(device(), loader::kUmbraneModule));
    device().advance(1.0);
    EXPECT_TRUE(white(foreground(bar)));
    (void)springBoard;
}

TEST_F(SwitchingTest, SwitchMadeInTheBackgroundShowsWhenBroughtForward) {
    launchApp(weather(), true);
    id bar = statusBar();
    // The appeared controller is what checks the state again when the application becomes active.
    // The switch made while suspended therefore shows only after bringToForeground.
    appearedController();
    device().sendToBackground(process());
    switchApps(false);  // the suspended application hears nothing
    EXPECT_TRUE(white(foreground(bar)));
    device().bringToForeground(process());
    EXPECT_EQ(foreground(bar), nullptr);
    EXPECT_FALSE(appState().darkModeEnabled);
}

TEST_F(SwitchingTest, BecomingActiveChecksOncePerController) {
    launchApp(weather(), true);
    id controller = appearedController();
    for (int i = 0; i < 5; ++i) send<void>(controller, sel("viewWillAppear:"), true);
    // Six appearances (one in appearedController, five here) still leave a single became-active
    // observer.
    EXPECT_EQ(observers("UIApplicationDidBecomeActiveNotification"), 1u);
}

TEST_F(SwitchingTest, MessagesFlagFollowsTheSwitch) {
    launchApp(sim::identities::stockApplication("com.apple.MobileSMS", "MobileSMS"), true);
    ASSERT_EQ(umbraneapps::installedGroup(), umbraneapps::InstalledGroup::Messages);
    switchApps(false);
    EXPECT_FALSE(appState().darkModeEnabled);
    switchApps(true);
    EXPECT_TRUE(appState().darkModeEnabled);
}

}  // namespace

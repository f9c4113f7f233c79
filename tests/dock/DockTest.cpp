/*
 * Tests how the dock, floating dock, folders, page dots, editing button, HUD and blurred icon
 * backgrounds respond to dark-mode settings. Helpers read a view's style, its substitute backdrop,
 * its first or last subview, its corner radius and clipping. dock() builds a dock whose
 * _backgroundView holds a wallpaper effect view at style 12. Most tests lay a view out, check it,
 * then switch modes. A view that follows a switch without layout has registered a listener; one
 * that changes only at the next layout has not.
 */
#include "sim/uikit/BackdropView.h"
#include "tests/support/ThemingFixture.h"

namespace {

using testing_support::flags;

class DockTest : public testing_support::ThemingFixture {
protected:
    long style(id view) { return send<long>(view, sel("style")); }
    id substitute(id view) { return send<id>(view, sel("substitutedBackdropView")); }
    // firstSubview and lastSubview tell whether a substitute sits behind or on top of the view's
    // other content.
    id firstSubview(id view) { return ns::items(send<id>(view, sel("subviews"))).front(); }
    id lastSubview(id view) { return ns::items(send<id>(view, sel("subviews"))).back(); }
    double cornerRadius(id view) { return send<double>(layerOf(view), sel("cornerRadius")); }
    bool clips(id view) { return send<bool>(view, sel("clipsToBounds")); }

    // A dock whose background shows the host's light style.
    id dock() {
        id d = view("SBDockView", CGRectMake(0, 571, 375, 96));
        // attach stores the background in the dock's _backgroundView ivar, where the library finds
        // it.
        id background = attach(d, "_backgroundView", view("SBWallpaperEffectView", CGRectMake(0, 0, 375, 96)));
        send<void>(background, sel("setStyle:"), 12L);
        return d;
    }
};

TEST_F(DockTest, TheDockBackgroundTakesTheDarkStyleAndFollowsEverySwitch) {
    start(flags({{"enabled", true}, {"enableDock", true}}));
    id d = dock();
    id background = host::ivar(d, "_backgroundView");
    std::size_t before = observers(listener::kEnableNotification);

    // Three passes register one listener per notification, so repeated layout does not pile up
    // observers.
    for (int pass = 0; pass < 3; ++pass) layout(d);
    EXPECT_EQ(style(background), 14);
    // A red component below 0.5 is a coarse check that the dark material is showing; the light
    // check below uses the opposite bound.
    EXPECT_LT(ThemingFixture::background(background).r, 0.5);  // the dark material shows
    EXPECT_EQ(observers(listener::kEnableNotification), before + 1);  // once, however many passes
    EXPECT_EQ(observers(listener::kDisableNotification), before + 1);

    switchDarkMode(false);
    EXPECT_EQ(style(background), 12);
    EXPECT_GT(ThemingFixture::background(background).r, 0.5);
    // A light-mode layout keeps the light style, so layout does not undo the switch.
    layout(d);
    EXPECT_EQ(style(background), 12);
    switchDarkMode(true);
    EXPECT_EQ(style(background), 14);
}

TEST_F(DockTest, WithTheDockSettingOffTheDockKeepsItsStyleAndDoesNotListen) {
    start(flags({{"enabled", true}, {"enableDock", false}}));
    id d = dock();
    layout(d);
    switchDarkMode(false);
    switchDarkMode(true);
    // With the dock setting off, neither layout nor the switches move the style from 12.
    EXPECT_EQ(style(host::ivar(d, "_backgroundView")), 12);

    // A dock without a background is left alone.
    changeSettings(flags({{"enabled", true}, {"enableDock", true}}));
    // A dock without a _backgroundView; layout and a switch must add no subviews to it.
    id bare = view("SBDockView");
    layout(bare);
    switchDarkMode(false);
    EXPECT_EQ(ns::count(send<id>(bare, sel("subviews"))), 0u);
}

TEST_F(DockTest, TheFloatingDockIsRoundedAtEveryFrameChangeWhateverTheDockSetting) {
    for (bool enableDock : {true, false}) {
        start(flags({{"enabled", true}, {"enableDock", enableDock}}));
        id platter = view("SBFloatingDockPlatterView");
        send<void>(platter, sel("setFrame:"), CGRectMake(10, 580, 355, 80));
        // Radius 21 and clipping are applied on setFrame in both cases, whatever enableDock says.
        EXPECT_EQ(cornerRadius(platter), 21) << enableDock;
        EXPECT_TRUE(clips(platter)) << enableDock;

        send<void>(layerOf(platter), sel("setCornerRadius:"), 0.0);  // the host reshapes it
        // The next frame change restores the radius the host zeroed, and the requested frame still
        // takes effect.
        send<void>(platter, sel("setFrame:"), CGRectMake(10, 560, 355, 100));
        EXPECT_EQ(cornerRadius(platter), 21) << enableDock;
        EXPECT_EQ(send<CGRect>(platter, sel("frame")), CGRectMake(10, 560, 355, 100)) << enableDock;
        stop();
    }
}

TEST_F(DockTest, TheFloatingDockShowsOneSubstituteBackdropInDarkMode) {
    start(flags({{"enabled", true}, {"enableDock", true}}));
    id platter = view("SBFloatingDockPlatterView", CGRectMake(10, 580, 355, 80));
    id own = attach(platter, "_backgroundView", view("UIView", CGRectMake(0, 0, 355, 80)));
    std::size_t before = observers(listener::kEnableNotification);

    layout(platter);
    id s = substitute(platter);
    ASSERT_NE(s, nullptr);
    // A _UIBackdropView at style 1001 filling the platter's 355 by 80 bounds, placed first so the
    // platter's content is drawn above it.
    EXPECT_EQ(ns::classNameOf(s), "_UIBackdropView");
    EXPECT_EQ(style(s), 1001);
    EXPECT_EQ(send<CGRect>(s, sel("frame")), CGRectMake(0, 0, 355, 80));
    EXPECT_EQ(firstSubview(platter), s);  // behind the platter's own content
    EXPECT_FALSE(hidden(s));
    EXPECT_TRUE(hidden(own));
    EXPECT_EQ(cornerRadius(platter), 21);

    // A second layout reuses the substitute and adds no observer.
    layout(platter);
    EXPECT_EQ(substitute(platter), s);
    EXPECT_EQ(observers(listener::kEnableNotification), before + 1);

    switchDarkMode(false);
    EXPECT_TRUE(hidden(s));
    EXPECT_FALSE(hidden(own));
    // A light-mode layout keeps the substitute hidden.
    layout(platter);
    EXPECT_TRUE(hidden(s));
    switchDarkMode(true);
    EXPECT_FALSE(hidden(s));
    EXPECT_TRUE(hidden(own));
}

TEST_F(DockTest, AFloatingDockFirstLaidOutInLightModeGetsAHiddenSubstitute) {
    // enabled false starts in light mode, so the substitute is made hidden; the later switch shows
    // it, proving a listener was registered anyway.
    start(flags({{"enabled", false}, {"enableDock", true}}));
    id platter = view("SBFloatingDockPlatterView", CGRectMake(10, 580, 355, 80));
    id own = attach(platter, "_backgroundView", view("UIView", CGRectMake(0, 0, 355, 80)));
    layout(platter);
    ASSERT_NE(substitute(platter), nullptr);
    EXPECT_TRUE(hidden(substitute(platter)));
    EXPECT_FALSE(hidden(own));
    switchDarkMode(true);
    EXPECT_FALSE(hidden(substitute(platter)));
    EXPECT_TRUE(hidden(own));
}

TEST_F(DockTest, AFolderIconShowsItsSubstituteOnlyInDarkMode) {
    start(flags({{"enabled", false}, {"darkFolders", true}}));
    id icon = view("SBFolderIconBackgroundView", CGRectMake(0, 0, 60, 60));
    // A 12 by 12 subview; the substitute still covers the full 60 by 60 bounds.
    send<void>(icon, sel("addSubview:"), view("UIView", CGRectMake(8, 8, 12, 12)));  // a tiny icon

    layout(icon);
    id s = substitute(icon);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(style(s), 1001);
    EXPECT_EQ(send<CGRect>(s, sel("frame")), CGRectMake(0, 0, 60, 60));
    EXPECT_EQ(lastSubview(icon), s);  // on top of what the icon holds
    EXPECT_TRUE(hidden(s));

    switchDarkMode(true);
    EXPECT_FALSE(hidden(s));
    // A dark layout keeps the same substitute and leaves it visible.
    layout(icon);
    EXPECT_FALSE(hidden(s));
    EXPECT_EQ(substitute(icon), s);
    switchDarkMode(false);
    EXPECT_TRUE(hidden(s));
    send<void>(s, sel("setHidden:"), false);
    layout(icon);  // each light pass hides it again
    EXPECT_TRUE(hidden(s));
}

TEST_F(DockTest, FolderHandlersStopWhenDarkFoldersIsTurnedOff) {
    start(flags({{"enabled", true}, {"darkFolders", true}}));
    id icon = view("SBFolderIconBackgroundView", CGRectMake(0, 0, 60, 60));
    id folder = view("SBFolderBackgroundView", CGRectMake(30, 200, 315, 315));
    id tint = attach(folder, "_tintView", view("UIView", CGRectMake(0, 0, 315, 315)));
    layout(icon);
    layout(folder);

    changeSettings(flags({{"enabled", true}, {"darkFolders", false}}));
    // With darkFolders off, the switch to light changes nothing: both substitutes stay visible and
    // the tint stays hidden at alpha 0.
    switchDarkMode(false);
    EXPECT_FALSE(hidden(substitute(icon)));  // left as they were
    EXPECT_FALSE(hidden(substitute(folder)));
    EXPECT_TRUE(hidden(tint));
    EXPECT_EQ(alpha(tint), 0);

    // Nor does a fresh view get a substitute.
    id other = view("SBFolderIconBackgroundView", CGRectMake(0, 0, 60, 60));
    // A view laid out after the setting is off gets no substitute.
    layout(other);
    EXPECT_EQ(substitute(other), nullptr);
}

TEST_F(DockTest, AnOpenFolderTradesItsTintForTheSubstitute) {
    start(flags({{"enabled", true}, {"darkFolders", true}}));
    id folder = view("SBFolderBackgroundView", CGRectMake(30, 200, 315, 315));
    id tint = attach(folder, "_tintView", view("UIView", CGRectMake(0, 0, 315, 315)));

    // Layout in dark mode puts the substitute on top and hides the tint with alpha 0.
    layout(folder);
    id s = substitute(folder);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(lastSubview(folder), s);
    EXPECT_EQ(send<CGRect>(s, sel("frame")), CGRectMake(0, 0, 315, 315));
    EXPECT_FALSE(hidden(s));
    EXPECT_TRUE(hidden(tint));
    EXPECT_EQ(alpha(tint), 0);

    // Light mode restores the tint at alpha 1 and hides the substitute; the later light layout
    // keeps it hidden.
    switchDarkMode(false);
    EXPECT_TRUE(hidden(s));
    EXPECT_FALSE(hidden(tint));
    EXPECT_EQ(alpha(tint), 1);
    layout(folder);
    EXPECT_TRUE(hidden(s));

    switchDarkMode(true);
    EXPECT_FALSE(hidden(s));
    EXPECT_TRUE(hidden(tint));
    EXPECT_EQ(alpha(tint), 0);
}

TEST_F(DockTest, PageDotsAreInvertedInDarkModeUnderTheirSetting) {
    start(flags({{"enabled", true}, {"pageDots", true}}));
    id dots = view("SBIconListPageControl", CGRectMake(0, 540, 375, 24));
    layout(dots);
    // A second layout does not stack a second colorInvert filter.
    layout(dots);
    EXPECT_EQ(filters(dots), std::vector<std::string>{"colorInvert"});
    switchDarkMode(false);
    EXPECT_TRUE(filters(dots).empty());
    switchDarkMode(true);
    EXPECT_EQ(filters(dots), std::vector<std::string>{"colorInvert"});

    // With pageDots off, fresh dots get no filter at layout or on either switch.
    changeSettings(flags({{"enabled", true}, {"pageDots", false}}));
    id plain = view("SBIconListPageControl", CGRectMake(0, 540, 375, 24));
    layout(plain);
    switchDarkMode(false);
    switchDarkMode(true);
    EXPECT_TRUE(filters(plain).empty());
}

TEST_F(DockTest, TheEditingDoneButtonIsInvertedAtLayoutInDarkModeOnly) {
    start(flags({{"enabled", true}}));
    id done = view("SBEditingDoneButton", CGRectMake(300, 20, 60, 30));
    layout(done);
    // Inverted at layout without any setting beyond enabled.
    EXPECT_EQ(filters(done), std::vector<std::string>{"colorInvert"});
    switchDarkMode(false);
    EXPECT_EQ(filters(done), std::vector<std::string>{"colorInvert"});  // no listener: the next pass restores it
    layout(done);
    EXPECT_TRUE(filters(done).empty());
}

TEST_F(DockTest, TheHUDTakesTheDarkRecipeAndKeepsItAfterSwitchingOff) {
    start(flags({{"enabled", true}}));
    id hud = view("SBHUDView", CGRectMake(0, 0, 155, 155));
    id backdrop = keep(host::autorelease(
        send<id>(send<id>(host::lookUpClass("_UIBackdropView"), sel("alloc")), sel("initWithStyle:"), 2060L)));
    attach(hud, "_backdropView", backdrop);
    send<void>(backdrop, sel("setAlpha:"), 0.4);
    // The expected recipe starts from the values the backdrop applies now, then overwrites each
    // field the library is expected to set.
    sim::BackdropValues expected = *sim::appliedBackdropValues(backdrop);
    expected.colorBurnTintAlpha = 0.3;
    expected.colorBurnTintLevel = 0;
    expected.colorOffsetAlpha = 1.0;
    expected.hasColorTint = true;
    expected.colorTint = {0.3, 0.3, 0.3, 0.1};
    expected.colorTintAlpha = 1.0;
    expected.colorTintMaskAlpha = 1.0;
    expected.usesColorBurnTintView = expected.usesColorOffset = expected.usesColorTintView = true;
    expected.darkeningTintAlpha = 0.5;
    expected.darkeningTintBrightness = 0.35;
    expected.darkeningTintHue = 0.8;
    expected.darkeningTintSaturation = 0;
    expected.usesDarkeningTintView = true;
    expected.grayscaleTintAlpha = 0.9;
    expected.grayscaleTintLevel = 1.0;
    expected.lightenGrayscaleWithSourceOver = true;
    expected.usesGrayscaleTintView = true;
    expected.saturationDeltaFactor = 1.8;
    expected.blurRadius = 35;
    expected.appliesOutputSettingsAutomatically = true;

    layout(hud);
    EXPECT_EQ(alpha(backdrop), 1.0);
    // What the backdrop shows is the whole recipe: the transition came last.
    EXPECT_EQ(*sim::appliedBackdropValues(backdrop), expected);

    // Switching to light and laying out again leave the whole recipe in place.
    switchDarkMode(false);
    layout(hud);
    EXPECT_EQ(*sim::appliedBackdropValues(backdrop), expected);

    // A HUD without a backdrop is left alone.
    id bare = view("SBHUDView");
    switchDarkMode(true);
    layout(bare);
    EXPECT_EQ(ns::count(send<id>(bare, sel("subviews"))), 0u);
}

TEST_F(DockTest, BlurredIconBackgroundsNoLongerRestyleWhatTheyHold) {
    struct Case {
        const char* version;
        std::vector<std::string> filters;
    };
    // Above the version gate the library installs nothing and the host's own method runs.
    for (const Case& c : {Case{"11.3.1", {}}, Case{"13.0", {"gaussianBlur"}}}) {
        // The system version is set before start, so each case launches under its own version.
        device().setSystemVersion(c.version);
        start(flags({{"enabled", true}}));
        id background = view("SBIconBlurryBackgroundView", CGRectMake(0, 0, 60, 60));
        id glyph = view("UIView", CGRectMake(0, 0, 20, 20));
        send<void>(background, sel("addSubview:"), glyph);
        // At 11.3.1 the glyph gets no filter; at 13.0 the host's own method gives it gaussianBlur
        // when it is added.
        EXPECT_EQ(filters(glyph), c.filters) << c.version;
        stop();
    }
}

}  // namespace

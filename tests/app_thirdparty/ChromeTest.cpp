// The Chrome file: white text and tints only while dark (the application's
// own colours in light mode and after a switch off), the bottom toolbar,
// the new-tab page's suggestions, the address field and the content views.
#include "sim/uikit/Effects.h"
#include "tests/app_thirdparty/ThirdPartyFixture.h"

namespace {

using namespace testing_support;
using color::RGBA;

class ChromeTest : public ThirdPartyFixture {
protected:
    // Chrome with its own file alone: off the enabled-applications file, so
    // that the main group's label rules, which would wrap the file's, stay out.
    void openChromeAlone(bool dark, plist::Dict settings = {}) {
        writeList(prefs::kEnabledAppsFile, {});
        launchThirdParty(chrome(), dark, std::move(settings));
    }
    static long tagOf(id v) { return send<long>(v, sel("tag")); }
    // A bottom toolbar with its blur view and one button.
    struct Toolbar {
        id bar, blur, button;
    };
    Toolbar toolbar() {
        Toolbar t{view("SecondaryToolbarView", CGRectMake(0, 0, 320, 44)), view("UIVisualEffectView"),
                  view("ToolbarButton", CGRectMake(0, 0, 44, 44))};
        send<void>(t.blur, sel("setEffect:"), send<id>(host::lookUpClass("UIBlurEffect"), sel("effectWithStyle:"), 0L));
        send<void>(t.bar, sel("setBlur:"), t.blur);
        send<void>(t.bar, sel("addSubview:"), t.blur);
        send<void>(t.bar, sel("addSubview:"), t.button);
        return t;
    }
};

// Text and tints are white only while dark; light mode and a switch off give
// the application's own colours back.
TEST_F(ChromeTest, WhiteTextAndTintsOnlyWhileDark) {
    for (bool startDark : {true, false}) {
        SCOPED_TRACE(startDark ? "started dark" : "started light");
        openChromeAlone(startDark);
        id statusWindow = object("UIStatusBarWindow");
        layout(statusWindow);
        id label = view("UILabel", CGRectMake(0, 0, 200, 20));
        setTextColour(label, color::rgba(0.2, 0.2, 0.2, 1));
        id icon = view("UIView", CGRectMake(0, 0, 20, 20));
        layout(label);
        layout(icon);
        const RGBA ownTint = tint(view("UIView"));
        EXPECT_EQ(textColour(label), startDark ? kWhite : (RGBA{0.2, 0.2, 0.2, 1}));
        EXPECT_EQ(tint(icon), startDark ? kWhite : ownTint);
        for (bool on : {!startDark, startDark, false}) {
            switchApps(on);
            EXPECT_EQ(textColour(label), on ? kWhite : (RGBA{0.2, 0.2, 0.2, 1})) << "switched " << on;
            EXPECT_EQ(tint(icon), on ? kWhite : ownTint);
        }
        setTextColour(label, color::rgba(0, 0, 1, 1));
        EXPECT_EQ(textColour(label), (RGBA{0, 0, 1, 1})) << "light mode passes colours through";
        stop();
    }
}

// A switch off gives back exactly what the application asked for: a tint it
// set (before or while dark) and a text colour it set while dark, white
// included.
TEST_F(ChromeTest, SwitchOffGivesBackWhatTheApplicationAskedFor) {
    openChromeAlone(false, distinctColours());
    layout(object("UIStatusBarWindow"));
    const RGBA red{1, 0, 0, 1}, green{0, 0.5, 0, 1};
    id tintedBefore = view("UIView", CGRectMake(0, 0, 20, 20));
    send<void>(tintedBefore, sel("setTintColor:"), color::rgba(red.r, red.g, red.b, red.a));
    id tintedWhileDark = view("UIView", CGRectMake(0, 0, 20, 20));
    id label = view("UILabel", CGRectMake(0, 0, 200, 20));
    setTextColour(label, color::rgba(0.2, 0.2, 0.2, 1));
    for (id v : {tintedBefore, tintedWhileDark, label}) layout(v);
    switchApps(true);
    EXPECT_EQ(tint(tintedBefore), kWhite);
    send<void>(tintedWhileDark, sel("setTintColor:"), color::rgba(green.r, green.g, green.b, green.a));
    setTextColour(label, color::whiteColor());
    layout(tintedWhileDark);
    EXPECT_EQ(tint(tintedWhileDark), kWhite);
    switchApps(false);
    EXPECT_EQ(tint(tintedBefore), red);
    EXPECT_EQ(tint(tintedWhileDark), green);
    EXPECT_EQ(textColour(label), kWhite);
    switchApps(true);
    setTextColour(label, color::rgba(0.2, 0.2, 0.2, 1));
    switchApps(false);
    EXPECT_EQ(textColour(label), (RGBA{0.2, 0.2, 0.2, 1}));
}

// Light and hairline backgrounds become primary only while dark.
TEST_F(ChromeTest, BackgroundsWhileDark) {
    for (bool dark : {true, false}) {
        launchThirdParty(chrome(), dark);
        id hairline = view("UIView", CGRectMake(0, 0, 100, 0.5));
        id thick = view("UIView", CGRectMake(0, 0, 100, 1));
        for (id v : {hairline, thick}) setBackground(v, color::rgba(1, 0, 0, 1));
        layout(hairline);
        EXPECT_EQ(background(hairline), dark ? primary() : kRed);
        EXPECT_EQ(background(thick), kRed);
        setBackground(thick, color::white(0.95, 1));
        EXPECT_EQ(background(thick), dark ? primary() : (RGBA{0.95, 0.95, 0.95, 1}));
        id content = view("UITableViewCellContentView");
        setBackground(content, color::whiteColor());
        EXPECT_EQ(background(content), kNone);
        stop();
    }
}

// The bottom toolbar: a dark blur and inverted buttons while dark, its own
// blur and plain buttons again after a switch off; buttons tinted 0.75 white
// while dark.
TEST_F(ChromeTest, ToolbarDarkWhileDarkAndBack) {
    launchThirdParty(chrome());
    id statusWindow = object("UIStatusBarWindow");
    layout(statusWindow);
    Toolbar t = toolbar();
    id lightBlur = send<id>(t.blur, sel("effect"));
    layout(t.bar);
    layout(t.button);
    EXPECT_EQ(tagOf(t.blur), 938);
    EXPECT_EQ(sim::as<sim::BlurEffectObject>(send<id>(t.blur, sel("effect")))->style, 2);
    EXPECT_TRUE(filters(t.blur).empty());
    EXPECT_EQ(filters(t.button), std::vector<std::string>{"colorInvert"});
    EXPECT_EQ(tint(t.button), (RGBA{1, 1, 1, 0.75}));

    switchApps(false);
    EXPECT_EQ(send<id>(t.blur, sel("effect")), lightBlur);
    EXPECT_TRUE(filters(t.button).empty());
    switchApps(true);
    EXPECT_EQ(filters(t.button), std::vector<std::string>{"colorInvert"});
    EXPECT_EQ(tint(t.button), (RGBA{1, 1, 1, 0.75}));
}

// New-tab suggestions lose their background images and the most-visited
// icon keeps primary whatever tint it is given, in both modes; the address
// field's editor is inverted only while dark.
TEST_F(ChromeTest, SuggestionsAndAddressField) {
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        launchThirdParty(chrome(), dark);
        id cell = view("ContentSuggestionsCell");
        id background = attach(cell, "_backgroundImageView", view("UIImageView"));
        id action = view("ContentSuggestionsMostVisitedActionCell");
        id icon = attach(action, "_iconView", view("UIImageView"));
        layout(cell);
        layout(action);
        EXPECT_TRUE(hidden(background));
        EXPECT_EQ(tagOf(icon), 2313);
        send<void>(icon, sel("setTintColor:"), color::rgba(1, 0, 0, 1));
        EXPECT_EQ(tint(icon), primary());
        id editor = view("UIFieldEditor");
        layout(editor);
        EXPECT_EQ(filters(editor), dark ? std::vector<std::string>{"colorInvert"} : std::vector<std::string>{});
        stop();
    }
}

}  // namespace

// The generic view rules in an application: plain views, labels, text views
// and fields, the invert family, bars, blur, date pickers and alert sheets,
// under an app profile whose colours the test chooses.
#include "applications/AppViews.h"
#include "common/Hooks.h"
#include "sim/uikit/Effects.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/Text.h"
#include "sim/uikit/View.h"
#include "tests/support/AppFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using color::RGBA;

constexpr RGBA kPrimary{0x10 / 255.0, 0x14 / 255.0, 0x18 / 255.0, 1};
constexpr RGBA kSecondary{0x20 / 255.0, 0x28 / 255.0, 0x30 / 255.0, 1};
constexpr RGBA kText{0xF0 / 255.0, 0xF0 / 255.0, 0xE0 / 255.0, 1};
constexpr RGBA kTint{0x30 / 255.0, 0xA0 / 255.0, 0x50 / 255.0, 1};
constexpr RGBA kSecondaryText{0xE0 / 255.0, 0x80 / 255.0, 0x30 / 255.0, 1};
constexpr RGBA kSystemBlue{0, 122 / 255.0, 1, 1};
constexpr RGBA kWhite{1, 1, 1, 1};
constexpr RGBA kTransparent{0, 0, 0, 0};

// Colours compared to the precision of a parsed hexadecimal colour.
bool near(const RGBA& a, const RGBA& b) {
    auto close = [](double x, double y) { return std::abs(x - y) < 1e-6; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}
std::string describe(const RGBA& c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}
#define EXPECT_COLOUR(actual, expected) \
    EXPECT_PRED2(near, actual, expected) << describe(actual) << " vs " << describe(expected)

class GenericViewsTest : public testing_support::AppFixture {
protected:
    // Launches the application with the test's own colours (custom
    // application colours in the settings file).
    void open(bool dark, plist::Dict settings = {}) {
        settings.set("enableCustomApps", true);
        settings.set("primaryColor", std::string("#101418"));
        settings.set("secondaryColor", std::string("#202830"));
        settings.set("textColor", std::string("#F0F0E0"));
        settings.set("tintColor", std::string("#30A050"));
        if (!settings.get("secondaryTextColor")) settings.set("secondaryTextColor", std::string("#E08030"));
        launchApp(weather(), dark, std::move(settings));
    }

    // Dark mode switched as applications hear it: the Darwin notification,
    // then the local ones, twice.
    void flip(bool on) { switchApps(on); }

    // The status bar window flips the library's dark-mode flag when it hears
    // the switch, as one listener among the others, in the order it began to
    // listen: from its first layout on.
    void statusBarWindowListens() { layout(view("UIStatusBarWindow", CGRectMake(0, 0, 375, 20))); }

    // What is drawn: the stored colours, read without the replaced getters.
    static RGBA drawnBackground(id view) { return color::components(sim::viewObject(view)->backgroundColor); }
    static RGBA drawnText(id label) { return color::components(static_cast<sim::LabelObject*>(label)->textColor); }
    static bool listening(id object) { return send<bool>(object, sel("hasChangeListener")); }

    id label(id colour) {
        id l = view("UILabel");
        send<void>(l, sel("setTextColor:"), colour);
        return l;
    }
    // A UIView subclass of the given name, made at run time.
    Class viewClass(const char* name) {
        if (Class existing = host::lookUpClass(name)) return existing;
        Class cls = host::createSubclass(host::lookUpClass("UIView"), name);
        host::registerClass(cls);
        return cls;
    }
};

id rgb(const RGBA& c) { return color::rgba(c.r, c.g, c.b, c.a); }

// --- A: plain views ------------------------------------------------------------------------

TEST_F(GenericViewsTest, SharedWhiteTurnsPrimaryAtOnceOtherLightColoursAtTheNextSwitch) {
    open(true);
    statusBarWindowListens();
    id shared = view("UIView");
    send<void>(shared, sel("setBackgroundColor:"), color::whiteColor());
    EXPECT_COLOUR(drawnBackground(shared), kPrimary);
    // It reads as the primary colour, yet listens, so that it turns white
    // again when dark mode goes off.
    layout(shared);
    EXPECT_TRUE(listening(shared));

    // The same value in a colour object of its own is not the shared white.
    id sameValue = view("UIView");
    send<void>(sameValue, sel("setBackgroundColor:"), color::white(1.0, 1.0));
    id nearWhite = view("UIView");
    send<void>(nearWhite, sel("setBackgroundColor:"), color::white(0.95, 1.0));
    for (id v : {sameValue, nearWhite}) layout(v);
    EXPECT_COLOUR(drawnBackground(sameValue), kWhite);
    EXPECT_COLOUR(drawnBackground(nearWhite), (RGBA{0.95, 0.95, 0.95, 1}));
    EXPECT_TRUE(listening(nearWhite));

    switchApps(true);
    EXPECT_COLOUR(drawnBackground(nearWhite), kPrimary);
    flip(false);
    EXPECT_COLOUR(drawnBackground(nearWhite), kWhite);
    EXPECT_COLOUR(drawnBackground(shared), kWhite);
    // Once white was seen, any colour given while dark is the primary colour.
    flip(true);
    send<void>(shared, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 1));
    EXPECT_COLOUR(drawnBackground(shared), kPrimary);
}

// A view once given white and then another colour keeps the application's
// later colour through a switch on and off; one given white while dark, and
// laid out (it never holds a light colour), still comes back white.
TEST_F(GenericViewsTest, OnlyViewsShowingTheLibrarysWhiteFollowTheSwitch) {
    open(false);
    statusBarWindowListens();
    id repainted = view("UIView");
    send<void>(repainted, sel("setBackgroundColor:"), color::whiteColor());
    send<void>(repainted, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 1));
    layout(repainted);
    EXPECT_FALSE(listening(repainted));
    flip(true);
    id givenWhileDark = view("UIView");
    send<void>(givenWhileDark, sel("setBackgroundColor:"), color::whiteColor());
    layout(givenWhileDark);
    EXPECT_COLOUR(drawnBackground(givenWhileDark), kPrimary);
    flip(false);
    EXPECT_COLOUR(drawnBackground(repainted), (RGBA{1, 0, 0, 1}));
    EXPECT_COLOUR(drawnBackground(givenWhileDark), kWhite);
    flip(true);
    EXPECT_COLOUR(drawnBackground(repainted), (RGBA{1, 0, 0, 1}));
    EXPECT_COLOUR(drawnBackground(givenWhileDark), kPrimary);
}

// Which class names the layout test and the colour calls leave alone.
TEST_F(GenericViewsTest, ClassNameExclusions) {
    open(true);
    statusBarWindowListens();
    struct Case {
        const char* name;
        bool registersAtLayout;
        bool recolouredBySetter;
    };
    const Case cases[] = {
        {"JournalCardView", true, true},
        {"AppSearchActionButtonView", false, false},
        {"UIRemoteViewHost", false, false},
        {"MyUISizeTrackingBox", false, false},
        {"STKRowBackground", false, false},
        {"BarmojiBar", false, true},
        {"EmojiPickerView", false, false},
        {"KeyCapView", false, true},
        {"UIKBBackdropPanel", false, true},  // a keyboard view: only the layout list names it
        {"PHHandsetDialerViewPad", false, false},
        {"MyEffectSubviewBox", false, false},
        {"PhotoCollectionViewCellBox", false, false},
        {"TextBoxView", false, false},
        {"NameLabelBox", false, false},
        {"AttributedStringViewBox", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewClass(c.name);
        id v = view(c.name);
        send<void>(v, sel("setBackgroundColor:"), color::white(0.97, 1.0));
        layout(v);
        EXPECT_EQ(listening(v), c.registersAtLayout);
        send<void>(v, sel("setBackgroundColor:"), color::whiteColor());
        EXPECT_COLOUR(drawnBackground(v), c.recolouredBySetter ? kPrimary : kWhite);
    }
}

// --- B: labels -------------------------------------------------------------------------------

TEST_F(GenericViewsTest, LabelTextAtLayoutFollowsTheGreenBand) {
    open(true);
    statusBarWindowListens();
    struct Case {
        const char* what;
        RGBA colour;
        RGBA drawn;
    };
    const Case cases[] = {
        {"black", {0, 0, 0, 1}, kText},
        {"white", {1, 1, 1, 1}, kText},
        {"green exactly 0.1", {0.5, 0.1, 0.5, 1}, kText},
        {"green exactly 0.9", {0.5, 0.9, 0.5, 1}, kText},
        {"green just above 0.1", {0.5, 0.1001, 0.5, 1}, {0.5, 0.1001, 0.5, 1}},
        {"green just below 0.9", {0.5, 0.8999, 0.5, 1}, {0.5, 0.8999, 0.5, 1}},
        {"mid grey", {0.5, 0.5, 0.5, 1}, {0.5, 0.5, 0.5, 1}},
        {"system blue (mid-tone)", kSystemBlue, kSystemBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        id l = label(rgb(c.colour));
        layout(l);
        EXPECT_TRUE(listening(l));
        EXPECT_COLOUR(drawnText(l), c.drawn);
    }
}

// Setting a colour on a laid-out label while dark: the system blue becomes
// the secondary text colour; reading a stored system blue gives the tint.
TEST_F(GenericViewsTest, SystemBlueBoundaries) {
    open(true);
    statusBarWindowListens();
    struct Case {
        RGBA colour;
        bool systemBlue;
    };
    const Case cases[] = {
        {kSystemBlue, true},
        {{0, 0.4501, 1, 1}, true},
        {{0, 0.4799, 1, 1}, true},
        {{0, 0.45, 1, 1}, false},
        {{0, 0.48, 1, 1}, false},
        {{0.0001, 0.47, 1, 1}, false},
        {{0, 0.47, 0.9999, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.colour));
        id l = label(color::black());
        layout(l);
        send<void>(l, sel("setTextColor:"), rgb(c.colour));
        EXPECT_COLOUR(drawnText(l), c.systemBlue ? kSecondaryText : c.colour);
    }
    // A stored system blue reads back as the tint colour while dark.
    id l = label(rgb(kSystemBlue));
    layout(l);
    EXPECT_COLOUR(rgba(send<id>(l, sel("textColor"))), kTint);
}

TEST_F(GenericViewsTest, SecondaryTextColourThatIsSystemBlueIsStoredUnchanged) {
    plist::Dict settings;
    settings.set("secondaryTextColor", std::string("#007AFF"));
    open(true, std::move(settings));
    statusBarWindowListens();
    id l = label(color::black());
    layout(l);
    send<void>(l, sel("setTextColor:"), rgb(kSystemBlue));
    EXPECT_COLOUR(drawnText(l), kSystemBlue);
}

// Link-coloured labels take the tint when dark mode comes on and the system
// blue again when it goes off: the tint is mid-tone, so the extreme-colour
// test alone would keep it. Labels that began to listen before the status
// bar window hear the first notification while the flag is still unchanged.
TEST_F(GenericViewsTest, TintedLabelsComeBackInLightMode) {
    open(false);
    id link = label(rgb(kSystemBlue));
    id plain = label(color::black());
    id grey = label(color::white(0.5, 1.0));
    for (id l : {link, plain, grey}) layout(l);
    statusBarWindowListens();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        flip(true);
        EXPECT_COLOUR(drawnText(link), kTint);
        EXPECT_COLOUR(rgba(send<id>(link, sel("textColor"))), kTint);
        EXPECT_COLOUR(drawnText(plain), kText);
        EXPECT_COLOUR(drawnText(grey), (RGBA{0.5, 0.5, 0.5, 1}));
        flip(false);
        EXPECT_COLOUR(drawnText(link), kSystemBlue);
        EXPECT_COLOUR(drawnText(plain), (RGBA{0, 0, 0, 1}));
        EXPECT_COLOUR(drawnText(grey), (RGBA{0.5, 0.5, 0.5, 1}));
    }
}

// Mid-tone text too dim for the dark ground (the lighter of primary and
// secondary) is shown through a brightness filter just strong enough for
// 5:1, while its stored colour, and what the application reads back, stay
// its own; the filter goes when dark mode does, other filters stay.
TEST_F(GenericViewsTest, DimMidToneTextIsLiftedToReadWhileDark) {
    open(false);
    const RGBA grey{0.42, 0.42, 0.45, 1}, blue{0.1, 0.3, 0.8, 1}, readable{0.7, 0.7, 0.7, 1};
    id dimGrey = label(rgb(grey)), dimBlue = label(rgb(blue)), fine = label(rgb(readable));
    for (id l : {dimGrey, dimBlue, fine}) layout(l);
    statusBarWindowListens();
    auto amount = [](id l) {
        id only = ns::items(send<id>(layerOf(l), sel("filters"))).front();
        return ns::doubleValue(send<id>(only, sel("valueForKey:"), ns::string("inputAmount")));
    };
    auto expectLifted = [&](id l, const RGBA& colour) {
        ASSERT_EQ(filters(l), std::vector<std::string>{"colorBrightness"});
        double k = amount(l);
        EXPECT_GE(color::contrastRatio(color::lifted(colour, k), kSecondary), 5.0);
        EXPECT_LT(color::contrastRatio(color::lifted(colour, k - 1.0 / 128), kSecondary), 5.0) << "more than needed";
        EXPECT_COLOUR(drawnText(l), colour);
        EXPECT_COLOUR(rgba(send<id>(l, sel("textColor"))), colour);
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        flip(true);
        expectLifted(dimGrey, grey);
        expectLifted(dimBlue, blue);
        EXPECT_TRUE(filters(fine).empty());
        flip(false);
        for (id l : {dimGrey, dimBlue, fine}) EXPECT_TRUE(filters(l).empty());
        EXPECT_COLOUR(drawnText(dimBlue), blue);
    }
    // A dim colour set while dark is lifted at once; black takes the text
    // colour and loses the lift.
    flip(true);
    send<void>(fine, sel("setTextColor:"), rgb(grey));
    expectLifted(fine, grey);
    send<void>(fine, sel("setTextColor:"), color::black());
    EXPECT_TRUE(filters(fine).empty());
    EXPECT_COLOUR(drawnText(fine), kText);
    // Only the lift goes at a switch off: an inversion another rule gave stays.
    id invert = send<id>(host::lookUpClass("CAFilter"), sel("filterWithType:"), ns::string("colorInvert"));
    send<void>(layerOf(dimGrey), sel("setFilters:"), ns::array({invert}));
    flip(false);
    EXPECT_EQ(filters(dimGrey), std::vector<std::string>{"colorInvert"});
}

// The lift is found on the ground of the profile colours in force: after the
// settings file gives a lighter secondary colour, the same text is lifted
// just enough for the new ground at its next layout pass.
TEST_F(GenericViewsTest, TheLiftFollowsAnEditedProfile) {
    open(false);
    const RGBA grey{0.42, 0.42, 0.45, 1};
    id dim = label(rgb(grey));
    layout(dim);
    statusBarWindowListens();
    flip(true);
    auto amount = [&] {
        std::vector<id> shown = ns::items(send<id>(layerOf(dim), sel("filters")));
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? 0.0 : ns::doubleValue(send<id>(shown.front(), sel("valueForKey:"), ns::string("inputAmount")));
    };
    auto expectLiftOn = [&](const RGBA& ground) {
        double k = amount();
        EXPECT_GE(color::contrastRatio(color::lifted(grey, k), ground), 5.0);
        EXPECT_LT(color::contrastRatio(color::lifted(grey, k - 1.0 / 128), ground), 5.0) << "more than needed";
        return k;
    };
    double before = expectLiftOn(kSecondary);
    const RGBA lighter{0x40 / 255.0, 0x48 / 255.0, 0x50 / 255.0, 1};
    ASSERT_TRUE(prefs::setValueInFile(prefs::kSettingsFile, "secondaryColor", plist::Value(std::string("#404850"))));
    layout(dim);
    EXPECT_GT(expectLiftOn(lighter), before);
}

// A link label the application gave a mid-tone colour of its own keeps it:
// only the library's substitute for the blue turns blue again.
TEST_F(GenericViewsTest, LinkLabelsKeepALaterMidToneColour) {
    open(false);
    const RGBA own{0.6, 0.3, 0.2, 1};
    id whileDark = label(rgb(kSystemBlue));
    id whileLight = label(rgb(kSystemBlue));
    for (id l : {whileDark, whileLight}) layout(l);
    statusBarWindowListens();
    flip(true);
    EXPECT_COLOUR(drawnText(whileDark), kTint);
    send<void>(whileDark, sel("setTextColor:"), rgb(own));
    flip(false);
    EXPECT_COLOUR(drawnText(whileDark), own);
    EXPECT_COLOUR(drawnText(whileLight), kSystemBlue);
    send<void>(whileLight, sel("setTextColor:"), rgb(own));
    // Becoming active in light mode repeats the disable notification.
    flip(false);
    EXPECT_COLOUR(drawnText(whileDark), own);
    EXPECT_COLOUR(drawnText(whileLight), own);
}

TEST_F(GenericViewsTest, LabelBackgroundsAreTransparentInBothModes) {
    open(false);
    statusBarWindowListens();
    id l = label(color::black());
    send<void>(l, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 1));
    EXPECT_COLOUR(drawnBackground(l), kTransparent);
    EXPECT_COLOUR(background(l), kTransparent);
}

// --- C: text views, text fields, the invert family -----------------------------------------

TEST_F(GenericViewsTest, TextViewsAreWhiteOnClearWhileDark) {
    open(true);
    statusBarWindowListens();
    id text = view("UITextView");
    send<void>(text, sel("setBackgroundColor:"), color::whiteColor());
    layout(text);
    auto* t = static_cast<sim::TextViewObject*>(text);
    EXPECT_COLOUR(color::components(t->textColor), kWhite);
    EXPECT_COLOUR(drawnBackground(text), kTransparent);
    flip(false);
    // In light mode the primary colour is the text colour.
    EXPECT_COLOUR(color::components(t->textColor), kPrimary);
    send<void>(text, sel("setBackgroundColor:"), color::whiteColor());
    EXPECT_COLOUR(drawnBackground(text), kWhite);
}

TEST_F(GenericViewsTest, TextFieldsHaveNoBackgroundAndTheirContentViewInverts) {
    open(true);
    statusBarWindowListens();
    id field = view("UITextField", CGRectMake(0, 0, 200, 36));
    send<void>(field, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 1));
    EXPECT_EQ(sim::viewObject(field)->backgroundColor.get(), nullptr);
    EXPECT_EQ(send<id>(field, sel("backgroundColor")), nullptr);
    id content = host::ivar(field, "_contentView");
    send<void>(field, sel("layoutIfNeeded"));
    EXPECT_EQ(filters(content), std::vector<std::string>{"colorInvert"});
    send<void>(content, sel("setBackgroundColor:"), color::whiteColor());
    EXPECT_EQ(send<id>(content, sel("backgroundColor")), nullptr);
}

// --- E: bars, blur, date pickers, alert sheets ------------------------------------------------

long blurStyle(id barBackground) {
    id effect = send<id>(host::ivar(barBackground, "_backgroundEffectView"), sel("effect"));
    return effect ? static_cast<long>(static_cast<sim::BlurEffectObject*>(effect)->style) : -1;
}

TEST_F(GenericViewsTest, BarBackgroundsBlurDarkAndDropTheirImages) {
    open(true);
    statusBarWindowListens();
    id bar = view("UINavigationBar", CGRectMake(0, 20, 375, 44));
    send<void>(bar, sel("layoutIfNeeded"));
    id background = host::ivar(bar, "_barBackground");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(blurStyle(background), 2);
    EXPECT_TRUE(hidden(host::ivar(background, "_backgroundImageView")));
    EXPECT_TRUE(hidden(host::ivar(background, "_customBackgroundView")));
    send<void>(background, sel("setBackgroundColor:"), color::whiteColor());
    EXPECT_COLOUR(drawnBackground(background), kPrimary);
    // The blur's tint view takes the secondary colour while dark.
    id tint = static_cast<sim::VisualEffectViewObject*>(host::ivar(background, "_backgroundEffectView"))->tintView;
    EXPECT_COLOUR(drawnBackground(tint), kSecondary);

    flip(false);
    EXPECT_EQ(blurStyle(background), 1);
    EXPECT_TRUE(hidden(host::ivar(background, "_backgroundImageView")));
    EXPECT_COLOUR(drawnBackground(tint), sim::blurTint(1));
}

TEST_F(GenericViewsTest, SearchBarsTakeTheBarStyleOfTheMode) {
    open(true);
    statusBarWindowListens();
    id search = view("UISearchBar", CGRectMake(0, 0, 375, 52));
    layout(search);
    EXPECT_EQ(send<long>(search, sel("barStyle")), 1);
    appState().darkModeEnabled = false;
    layout(search);
    EXPECT_EQ(send<long>(search, sel("barStyle")), 0);
}

TEST_F(GenericViewsTest, DatePickersArePrimaryWhileDark) {
    open(true);
    statusBarWindowListens();
    id picker = view("UIDatePicker", CGRectMake(0, 0, 320, 216));
    send<void>(picker, sel("layoutIfNeeded"));
    id wheels = host::ivar(picker, "_pickerView");
    EXPECT_COLOUR(drawnBackground(wheels), kPrimary);
    appState().darkModeEnabled = false;
    send<void>(wheels, sel("setBackgroundColor:"), color::whiteColor());
    EXPECT_COLOUR(drawnBackground(wheels), kWhite);
}

TEST_F(GenericViewsTest, AlertSheetsAreGreyWhenAlertsAreNotThemed) {
    for (bool alerts : {true, false}) {
        SCOPED_TRACE(alerts ? "alerts themed" : "alerts not themed");
        plist::Dict settings;
        settings.set("enableAlerts", alerts);
        open(true, std::move(settings));
        statusBarWindowListens();
        id sheet = view("_UISizeTrackingView", CGRectMake(10, 400, 355, 200));
        send<void>(sheet, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 1));
        RGBA expected = alerts ? RGBA{1, 0, 0, 1} : RGBA{0.95, 0.95, 0.95, 1};
        EXPECT_COLOUR(drawnBackground(sheet), expected);
        EXPECT_COLOUR(background(sheet), expected);
        // Narrower than the screen: layout gives the sheet its colour again.
        sim::viewObject(sheet)->backgroundColor = color::rgba(0, 0, 1, 1);
        layout(sheet);
        EXPECT_COLOUR(drawnBackground(sheet), alerts ? (RGBA{0, 0, 1, 1}) : expected);
        stop();
    }
}

// --- controls --------------------------------------------------------------------------------------

TEST_F(GenericViewsTest, ControlsListenWithoutChangingAndSwitchesDoNotListen) {
    open(false);
    statusBarWindowListens();
    id button = view("UIButton", CGRectMake(0, 0, 80, 30));
    id segmented = view("UISegmentedControl", CGRectMake(0, 0, 200, 29));
    id control = view("UIControl", CGRectMake(0, 0, 80, 30));
    id toggle = view("UISwitch", CGRectMake(0, 0, 51, 31));
    send<void>(button, sel("setBackgroundColor:"), color::white(0.97, 1.0));
    for (id c : {button, segmented, control, toggle}) layout(c);
    EXPECT_TRUE(listening(button));
    EXPECT_TRUE(listening(segmented));
    EXPECT_TRUE(listening(control));
    EXPECT_FALSE(listening(toggle));
    // A light button hears the switch, and its handlers change nothing.
    flip(true);
    EXPECT_COLOUR(drawnBackground(button), (RGBA{0.97, 0.97, 0.97, 1}));
    // The colour setter still applies to it.
    send<void>(button, sel("setBackgroundColor:"), color::whiteColor());
    EXPECT_COLOUR(drawnBackground(button), kPrimary);
}

// --- failure cases ------------------------------------------------------------------------------

TEST_F(GenericViewsTest, ColoursWithoutComponentsAndMissingViews) {
    open(true);
    statusBarWindowListens();
    id paper = send<id>(host::lookUpClass("UIImage"), sel("imageNamed:"), ns::string("paper"));
    id pattern = send<id>(host::lookUpClass("UIColor"), sel("colorWithPatternImage:"), paper);
    // Not light: a view with it does not listen.
    id v = view("UIView");
    send<void>(v, sel("setBackgroundColor:"), pattern);
    layout(v);
    EXPECT_FALSE(listening(v));
    // Extreme and never the system blue: a label with it shows the text colour.
    id l = label(pattern);
    layout(l);
    EXPECT_COLOUR(drawnText(l), kText);

    // A bar background whose sub-views are gone still lays out and listens.
    id background = view("_UIBarBackground");
    for (const char* name : {"_backgroundEffectView", "_backgroundImageView", "_customBackgroundView"})
        host::setIvar(background, name, nullptr);
    layout(background);
    EXPECT_TRUE(listening(background));

    // Images are inverted only inside Shortcuts content; a missing superview matches nothing.
    viewClass("WFModuleHost");
    viewClass("WFModuleContentView");
    id lone = view("UIImageView");
    layout(lone);
    EXPECT_TRUE(filters(lone).empty());
    id outer = view("WFModuleHost");
    id content = view("WFModuleContentView");
    id image = view("UIImageView");
    send<void>(outer, sel("addSubview:"), content);
    send<void>(content, sel("addSubview:"), image);
    layout(image);
    EXPECT_EQ(filters(image), std::vector<std::string>{"colorInvert"});
    id halfway = view("UIImageView");
    send<void>(outer, sel("addSubview:"), halfway);
    layout(halfway);
    EXPECT_TRUE(filters(halfway).empty());
}

// The colour tests keep the components of plain colours they read: each colour
// still reads as its own when there are more of them than are kept, and a
// colour of another class, which may answer differently each time, is asked
// every time.
bool driftingComponents(id, SEL, double* r, double* g, double* b, double* a) {
    static int calls = 0;
    double level = ++calls % 2 ? 0.2 : 0.8;
    *r = *g = *b = level;
    *a = 1;
    return true;
}

TEST_F(GenericViewsTest, ColourComponentsAreKeptOnlyForPlainColours) {
    open(true);
    std::vector<id> colours;
    for (int i = 0; i < 300; ++i) colours.push_back(host::retain(color::rgba(i / 300.0, 1 - i / 300.0, 0.5, 1)));
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 300; ++i)
            EXPECT_COLOUR(umbraneapps::views::components(colours[i]), (RGBA{i / 300.0, 1 - i / 300.0, 0.5, 1}));
    for (id c : colours) host::release(c);

    Class cls = host::createSubclass(host::lookUpClass("UIColor"), "DriftingColour");
    hooks::Group().add<&driftingComponents>(cls, "getRed:green:blue:alpha:");
    host::registerClass(cls);
    id drifting = send<id>(send<id>(cls, sel("alloc")), sel("initWithWhite:alpha:"), 0.5, 1.0);
    double first = umbraneapps::views::components(drifting).r;
    EXPECT_NE(umbraneapps::views::components(drifting).r, first);
    host::release(drifting);
}

// --- every handler, back and forth ------------------------------------------------------------

// Dark, light and dark again: the second dark look is the first.
TEST_F(GenericViewsTest, EveryHandlerGivesTheSameDarkLookAfterARoundTrip) {
    open(true);
    statusBarWindowListens();
    id plain = view("UIView");
    send<void>(plain, sel("setBackgroundColor:"), color::whiteColor());
    id black = label(color::black());
    id link = label(rgb(kSystemBlue));
    id text = view("UITextView");
    id bar = view("UINavigationBar", CGRectMake(0, 20, 375, 44));
    id field = view("UITextField", CGRectMake(0, 0, 200, 36));
    id action = view("_UIAlertControllerActionView", CGRectMake(0, 0, 355, 57));
    id segmented = view("UISegmentedControl", CGRectMake(0, 0, 200, 29));
    for (id v : {plain, black, link, text, bar, field, action, segmented}) send<void>(v, sel("layoutIfNeeded"));
    id barBackground = host::ivar(bar, "_barBackground");
    id content = host::ivar(field, "_contentView");

    auto look = [&] {
        std::vector<std::string> out;
        auto add = [&](const RGBA& c) { out.push_back(describe(c)); };
        add(drawnBackground(plain));
        add(drawnText(black));
        add(drawnText(link));
        add(color::components(static_cast<sim::TextViewObject*>(text)->textColor));
        add(drawnBackground(text));
        out.push_back(std::to_string(blurStyle(barBackground)));
        for (id v : {content, action}) out.push_back(filters(v).empty() ? "plain" : filters(v).front());
        add(drawnBackground(segmented));
        return out;
    };
    std::vector<std::string> firstDark = look();
    flip(false);
    std::vector<std::string> light = look();
    EXPECT_NE(light, firstDark);
    flip(true);
    EXPECT_EQ(look(), firstDark);
    flip(false);
    EXPECT_EQ(look(), light);
}

}  // namespace

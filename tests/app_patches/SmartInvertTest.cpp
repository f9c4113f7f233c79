// The smart-invert file: Facebook and Calendar inverted in both modes, what
// is inverted back, the colours stored as their complements, and Calendar's
// month drawn with its reds and its keyboard in their real colours.
#include "tests/app_patches/PatchesFixture.h"

namespace {

using namespace testing_support;
using color::RGBA;

const std::vector<std::string> kInverted{"colorInvert"};

class SmartInvertTest : public PatchesFixture {
protected:
    // A class of the process, made at run time under `name`.
    static const char* subclass(const char* name, const char* superclass = "UIView") {
        if (!host::lookUpClass(name)) host::registerClass(host::createSubclass(host::lookUpClass(superclass), name));
        return name;
    }
    id ignoringInversion(const char* className) {
        id v = view(className);
        send<void>(v, sel("setAccessibilityIgnoresInvertColors:"), true);
        layout(v);
        return v;
    }
    static RGBA storedText(id label) { return rgba(send<id>(label, sel("textColor"))); }
};

// Calendar stores reds as their complement, so the window's inversion shows
// them red; other colours pass. Facebook stores every colour as given.
TEST_F(SmartInvertTest, CalendarStoresRedComplements) {
    struct Case {
        RGBA given, calendar;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1, 1}},
        {{1, 0.23, 0.5, 0.8}, {0, 0.77, 0.5, 0.8}},
        {{1, 0.24, 0, 1}, {1, 0.24, 0, 1}},
        {{1, 0.3, 0.3, 1}, {1, 0.3, 0.3, 1}},
        {{0.99, 0, 0, 1}, {0.99, 0, 0, 1}},
    };
    for (bool calendar : {true, false}) {
        SCOPED_TRACE(calendar ? "Calendar" : "Facebook");
        open(calendar ? sim::apps::calendar() : sim::apps::facebook(), true);
        for (const Case& c : cases) {
            RGBA expected = calendar ? c.calendar : c.given;
            id l = view("UILabel"), b = view("UIButtonLabel"), v = view("UIView");
            for (id target : {l, b}) setTextColour(target, color::rgba(c.given.r, c.given.g, c.given.b, c.given.a));
            send<void>(v, sel("setTintColor:"), color::rgba(c.given.r, c.given.g, c.given.b, c.given.a));
            EXPECT_EQ(storedText(l), expected) << c.given.g;
            EXPECT_EQ(storedText(b), expected) << c.given.g;
            EXPECT_EQ(shownTint(v), expected) << c.given.g;
        }
        id pattern = send<id>(host::lookUpClass("UIColor"), sel("colorWithPatternImage:"),
                              send<id>(host::lookUpClass("UIImage"), sel("imageNamed:"), ns::string("paper")));
        id l = view("UILabel");
        setTextColour(l, pattern);
        EXPECT_EQ(send<id>(l, sel("textColor")), pattern) << "a colour without components passes";
        stop();
    }
}

// Blue tints (blue above 0.5) are stored orange in both applications; in
// Calendar the red-complement rule then sees the orange and lets it pass.
TEST_F(SmartInvertTest, BlueTintsBecomeOrange) {
    for (sim::Identity app : {sim::apps::facebook(), sim::apps::calendar()}) {
        SCOPED_TRACE(app.name);
        open(app, false);
        for (auto [blue, orange] : {std::pair{0.6, true}, {0.5, false}, {1.0, true}}) {
            id v = view("UIView");
            send<void>(v, sel("setTintColor:"), color::rgba(0, 0.2, blue, 1));
            EXPECT_EQ(shownTint(v), orange ? kOrange : (RGBA{0, 0.2, blue, 1})) << blue;
        }
        stop();
    }
}

// Facebook on the user's list, launched with dark mode off: windows are
// inverted, and the keyboard and views that ignore inversion are inverted
// back, except camera views; switching changes only the status bars.
TEST_F(SmartInvertTest, InvertedInBothModesWithWhatIsInvertedBack) {
    open(sim::apps::facebook(), false);
    EXPECT_FALSE(appState().enableSmartInvert);
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step == 0 ? "off" : "switched on");
        if (step == 1) switchApps(true);
        EXPECT_EQ(appState().enableSmartInvert, step == 1);
        id window = view("UIWindow"), keyplane = view("UIBKeyplaneView"), key = view("UIKBKeyView");
        id field = view("_UISearchBarSearchFieldBackgroundView"), conversation = view("TGModernConversationCollectionView");
        giveFilter(field);
        for (id v : {window, keyplane, key, field, conversation}) layout(v);
        EXPECT_EQ(filters(window), kInverted);
        EXPECT_EQ(filters(keyplane), kInverted);
        EXPECT_EQ(filters(key), kInverted);
        EXPECT_TRUE(filters(field).empty());
        EXPECT_EQ(shown(conversation), kWhite);
        EXPECT_EQ(filters(ignoringInversion("UIImageView")), kInverted);
        EXPECT_TRUE(filters(ignoringInversion(subclass("CAMPreviewView"))).empty());
        EXPECT_TRUE(filters(ignoringInversion(subclass("FBCameraView"))).empty());
        EXPECT_TRUE(filters(view("UIView")).empty()) << "a view that does not ask is left to the window";
    }
}

// Only Facebook and Calendar, and only on the user's list.
TEST_F(SmartInvertTest, AdmitsOnlyItsApplicationsOnTheList) {
    struct Case {
        const char* what;
        sim::Identity identity;
        std::vector<std::string> listed;
        bool inverted;
    };
    for (Case c : {Case{"Calendar", sim::apps::calendar(), {"com.apple.mobilecal"}, true},
                   {"Facebook not on the list", sim::apps::facebook(), {"com.apple.mobilecal"}, false},
                   {"Messenger", sim::apps::messenger(), {"com.facebook.Messenger"}, false}}) {
        SCOPED_TRACE(c.what);
        writeList(prefs::kEnabledAppsFile, {});
        launchListed(c.identity, true, c.listed);
        id window = view("UIWindow");
        layout(window);
        EXPECT_EQ(filters(window) == kInverted, c.inverted);
        stop();
    }
}

// Calendar's controls: the list switch and today's circle are inverted back,
// and the circle holds no colour of its own.
TEST_F(SmartInvertTest, CalendarControls) {
    open(sim::apps::calendar(), true);
    id toggle = view("CompactMonthDividedListSwitchButton"), circle = view("CompactMonthWeekTodayCircle");
    setBackground(circle, color::rgba(1, 0.23, 0.19, 1));
    for (id v : {toggle, circle}) layout(v);
    EXPECT_EQ(filters(toggle), kInverted);
    EXPECT_EQ(filters(circle), kInverted);
    EXPECT_EQ(shown(circle), kClear);
}

// Calendar's month as the screen shows it, dark mode on or off: a black page,
// the red event's title still red, and the keyboard's white keys on its grey.
TEST_F(SmartInvertTest, CalendarDrawnInvertedWithRedAndKeyboardKept) {
    constexpr CGSize kScreen{375, 667};
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open(sim::apps::calendar(), dark);
        render::Picture picture = draw(keep(scenes::find("calendar")->build(kScreen)), kScreen);
        EXPECT_LT(luminanceAt(picture, {{200, 400}, {10, 10}}), 0.05) << "the page";
        bool red = false;
        for (double y = 234; y < 252; ++y)
            for (double x = 94; x < 160; ++x) {
                render::Rgba p = picture.at(x, y);
                red = red || (p.r > 0.8 && p.g < 0.25 && p.b < 0.25);
            }
        EXPECT_TRUE(red) << "the red event's title";
        EXPECT_GT(luminanceAt(picture, {{6, 506}, {4, 4}}), 0.95) << "a key";
        EXPECT_NEAR(luminanceAt(picture, {{36, 520}, {2, 2}}), 0.83, 0.05) << "the key plane";
        stop();
    }
}

}  // namespace

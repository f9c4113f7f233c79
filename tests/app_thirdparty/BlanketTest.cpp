// The Blanket file: which applications it themes, its colour rules in both
// modes and across switches, other makers' kits, web views, the status-bar
// window on the distributed centre, and how it composes with the main group
// in an application both theme.
#include "applications/web/WebStyle.h"
#include "common/ChangeListener.h"
#include "common/Hooks.h"
#include "common/NotificationNames.h"
#include "tests/app_thirdparty/ThirdPartyFixture.h"

#include <string>
#include <vector>

namespace {

using namespace testing_support;
using color::RGBA;

const RGBA kTransparentBlack{0, 0, 0, 0};

std::vector<std::string>& evaluations() {
    static std::vector<std::string> e;
    return e;
}
void recordEvaluation(id self, SEL cmd, id script, id handler) {
    evaluations().push_back(ns::utf8(script));
    hooks::previous<&recordEvaluation>(self, cmd, script, handler);
}
int& localEnables() {
    static int n = 0;
    return n;
}
void countEnable(id, SEL, id) { ++localEnables(); }

class BlanketTest : public ThirdPartyFixture {
protected:
    // An application of another maker on the user's list: Blanket's alone.
    void launchOutside(bool dark = true) {
        writeList(prefs::kEnabledAppsFile, {"com.example.other"});
        launchThirdParty(outsideApp(), dark);
    }
    id label(id colour, const char* className = "UILabel") {
        id l = view(className, CGRectMake(0, 0, 200, 20));
        setTextColour(l, colour);
        return l;
    }
    // Blanket's mark on a process: the status-bar window answers the distributed centre.
    bool themed() { return host::respondsTo(object("UIStatusBarWindow"), sel("notificationEvent:")); }
};

// Every application on the user's list but the 25 others look after; the
// Darwin observers in every process.
TEST_F(BlanketTest, ThemesListedApplicationsOffTheExclusionList) {
    struct Case {
        const char* what;
        std::string bundle;
        std::vector<std::string> listed;
        bool themed;
    };
    const Case cases[] = {
        {"listed", "com.example.notebook", {"com.example.notebook"}, true},
        {"not listed", "com.example.notebook", {"com.example.other"}, false},
        {"mail, listed", "com.apple.mobilemail", {"com.apple.mobilemail"}, false},
        {"Chrome, listed", "com.google.chrome.ios", {"com.google.chrome.ios"}, false},
        {"the crash-log viewer", "crash-reporter", {"crash-reporter"}, false},
        {"Shortcuts, last on the list", "is.workflow.my.app", {"is.workflow.my.app"}, false},
        {"a near name", "com.apple.mobilemail2", {"com.apple.mobilemail2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        launchListed(outsideApp(c.bundle), false, c.listed);
        EXPECT_EQ(themed(), c.themed);
        EXPECT_FALSE(appState().enableBlanket);
        switchApps(true);
        EXPECT_TRUE(appState().enableBlanket) << "the Darwin observers are registered in every process";
        stop();
    }
}

// Light grounds (each of red, green and blue above 0.9) become primary while
// dark; others, and views named for their own rules, keep their colour; a
// switch off gives every view its first background.
TEST_F(BlanketTest, LightBackgroundsBecomePrimaryWhileDark) {
    launchOutside();
    layout(object("UIStatusBarWindow"));
    struct Case {
        const char* className;
        id colour;
        bool primary;
    };
    const Case cases[] = {
        {"UIView", color::whiteColor(), true},
        {"UIView", color::white(0.91, 1), true},
        {"UIView", color::white(0.9, 1), false},
        {"UIView", color::rgba(0.95, 0.95, 0.5, 1), false},
        {"UIView", color::rgba(1, 0, 0, 1), false},
        {"UICollectionReusableView", color::whiteColor(), false},
    };
    std::vector<std::pair<id, RGBA>> views;
    for (const Case& c : cases) {
        id v = view(c.className, CGRectMake(0, 0, 50, 50));
        setBackground(v, c.colour);
        layout(v);
        EXPECT_EQ(background(v), c.primary ? primary() : rgba(c.colour)) << c.className << " at " << rgba(c.colour).r;
        views.push_back({v, rgba(c.colour)});
    }
    switchApps(false);
    for (auto& [v, first] : views) EXPECT_EQ(background(v), first) << "light again";
    switchApps(true);
    for (size_t i = 0; i < views.size(); ++i)
        EXPECT_EQ(background(views[i].first), cases[i].primary ? primary() : views[i].second) << "dark again";
}

// Labels: white while dark, on a ground that always reads transparent; a
// switch off gives a label and a button label their first text colour.
TEST_F(BlanketTest, LabelsWhiteWhileDarkAndTheirOwnColourAfter) {
    for (bool startDark : {true, false}) {
        SCOPED_TRACE(startDark ? "started dark" : "started light");
        launchOutside(startDark);
        layout(object("UIStatusBarWindow"));
        const RGBA red{1, 0, 0, 1};
        id plain = label(color::rgba(1, 0, 0, 1));
        id button = label(color::rgba(1, 0, 0, 1), "UIButtonLabel");
        for (id l : {plain, button}) {
            // The label's ground must not stand in for its first text colour.
            setBackground(l, color::whiteColor());
            layout(l);
            EXPECT_EQ(background(l), kTransparentBlack);
            EXPECT_EQ(textColour(l), startDark ? kWhite : red);
        }
        for (bool on : {!startDark, startDark, false}) {
            switchApps(on);
            for (id l : {plain, button}) {
                EXPECT_EQ(textColour(l), on ? kWhite : red) << "switched " << on;
                EXPECT_EQ(background(l), kTransparentBlack);
            }
        }
        setTextColour(plain, color::rgba(0, 0, 1, 1));
        EXPECT_EQ(textColour(plain), (RGBA{0, 0, 1, 1})) << "light mode passes colours through";
        stop();
    }
}

// Text views: white on a clear ground while dark, their first text colour after.
TEST_F(BlanketTest, TextViewsWhiteOnClearWhileDark) {
    launchOutside();
    layout(object("UIStatusBarWindow"));
    id text = view("UITextView", CGRectMake(0, 0, 200, 100));
    setTextColour(text, color::rgba(0, 0.5, 0, 1));
    layout(text);
    EXPECT_EQ(textColour(text), kWhite);
    EXPECT_EQ(background(text), kTransparentBlack);
    switchApps(false);
    EXPECT_EQ(textColour(text), (RGBA{0, 0.5, 0, 1}));
    setBackground(text, color::rgba(1, 1, 0, 1));
    EXPECT_EQ(background(text), (RGBA{1, 1, 0, 1}));
}

// Tables: the table primary while dark and its first colour after, cells
// primary and then white, separators hidden and shown, content views and
// header backgrounds without colour; collection views never change theirs.
TEST_F(BlanketTest, TablesAndCollections) {
    launchOutside();
    layout(object("UIStatusBarWindow"));
    // The table's first colour is the white it was made with.
    id table = view("UITableView", CGRectMake(0, 0, 320, 480));
    setBackground(table, color::white(0.9, 1));
    id cell = view("UITableViewCell", CGRectMake(0, 0, 320, 44));
    id separator = view("_UITableViewCellSeparatorView", CGRectMake(0, 43, 320, 0.5));
    id content = view("UITableViewCellContentView");
    id collection = view("UICollectionView", CGRectMake(0, 0, 320, 200));
    const RGBA collectionGround = background(collection);
    for (id v : {table, cell, separator}) layout(v);
    EXPECT_EQ(background(table), primary());
    EXPECT_EQ(background(cell), primary());
    EXPECT_TRUE(hidden(separator));
    EXPECT_EQ(alpha(separator), 0.0);
    setBackground(content, color::whiteColor());
    EXPECT_EQ(background(content), kNone);
    setBackground(collection, color::rgba(1, 0, 0, 1));
    EXPECT_EQ(background(collection), collectionGround);

    switchApps(false);
    EXPECT_EQ(background(table), kWhite);
    EXPECT_EQ(background(cell), kWhite);
    EXPECT_FALSE(hidden(separator));
    EXPECT_EQ(alpha(separator), 1.0);
    setBackground(collection, color::rgba(1, 0, 0, 1));
    EXPECT_EQ(background(collection), collectionGround);
}

// Other makers' kits: the App Store's colour scheme always black, its
// attributed strings inverted while dark on a transparent ground, the
// discover feed opaque black, gradients hidden in both modes, the date
// picker and the reminder footer primary while dark.
TEST_F(BlanketTest, OtherMakersKits) {
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        launchOutside(dark);
        id scheme = object("SKUIColorScheme");
        for (const char* s : {"primaryTextColor", "secondaryTextColor", "highlightedTextColor"})
            EXPECT_EQ(rgba(send<id>(scheme, sel(s))), kBlack) << s;
        id attributed = view("SKUIAttributedStringView");
        layout(attributed);
        EXPECT_EQ(filters(attributed), dark ? std::vector<std::string>{"colorInvert"} : std::vector<std::string>{});
        setBackground(attributed, color::rgba(1, 0, 0, 1));
        EXPECT_EQ(background(attributed), (RGBA{1, 1, 1, 0}));
        id feed = view("SCDiscoverFeedView");
        layout(feed);
        setBackground(feed, color::rgba(1, 0, 0, 1));
        EXPECT_EQ(background(feed), kBlack);
        for (const char* gradient : {"SCGradientView", "GBTOpenSearchBarGradientView"}) {
            id g = view(gradient);
            layout(g);
            EXPECT_TRUE(hidden(g)) << gradient;
        }
        for (const char* ground : {"_UIDatePickerView", "RemindersCreationFooterView"}) {
            id v = view(ground);
            setBackground(v, color::rgba(1, 0, 0, 1));
            EXPECT_EQ(background(v), dark ? primary() : kRed) << ground;
        }
        id search = view("UISearchBar", CGRectMake(0, 0, 320, 44));
        layout(search);
        EXPECT_EQ(send<long>(search, sel("barStyle")), dark ? 1 : 0);
        stop();
    }
}

// Web views get the black style sheet while dark, whatever the web
// style-sheet setting says.
TEST_F(BlanketTest, WebViewsInjectedWhileDarkEvenWithStyleSheetsOff) {
    for (bool dark : {true, false}) {
        evaluations().clear();
        plist::Dict settings;
        settings.set(prefs::key::kEnableCSS, false);
        writeList(prefs::kAppListFile, {"com.example.notebook"});
        writeAppSettings(dark, settings);
        start({}, outsideApp());
        hooks::Group g;
        g.hook<&recordEvaluation>("WKWebView", "_evaluateJavaScriptWithoutUserGesture:completionHandler:");
        id web = view("WKWebView", CGRectMake(0, 0, 320, 480));
        layout(web);
        if (dark) {
            ASSERT_FALSE(evaluations().empty());
            EXPECT_EQ(evaluations().front(), umbraneapps::web::blackScript());
        } else {
            EXPECT_TRUE(evaluations().empty());
        }
        stop();
    }
}

// The status-bar window listens on the distributed centre once, however
// often it is laid out, and the switch it hears sets the file's flag before
// any view restyles itself, also a view that listens before the window.
TEST_F(BlanketTest, StatusBarWindowHearsTheDistributedSwitchOnce) {
    launchOutside(false);
    id v = view("UIView", CGRectMake(0, 0, 50, 50));
    setBackground(v, color::whiteColor());
    layout(v);
    id window = object("UIStatusBarWindow");
    for (int i = 0; i < 3; ++i) layout(window);
    localEnables() = 0;
    hooks::Group g;
    g.add<&countEnable>("NSObject", "countEnable:");
    id counter = keep(object("NSObject"));
    host::localObserve(counter, sel("countEnable:"), listener::kEnableNotification);

    host::distributedPost(names::kApplicationsEnable);
    EXPECT_TRUE(appState().enableBlanket);
    EXPECT_EQ(localEnables(), 2) << "one switch: the listener posts its notification twice";
    EXPECT_EQ(background(v), primary()) << "restyled with the new flag";
    host::distributedPost("com.example.something.else");
    EXPECT_TRUE(appState().enableBlanket);
    host::distributedPost(names::kApplicationsDisable);
    EXPECT_FALSE(appState().enableBlanket);
    EXPECT_EQ(background(v), kWhite);
}

}  // namespace

namespace {

using namespace testing_support;

class BlanketWithMainGroupTest : public ThirdPartyFixture {
protected:
    // What `selector` of `className` runs, top first, down to the host's own.
    std::vector<IMP> chain(const char* className, const char* selector) {
        id object = view(className);
        SEL s = sel(selector);
        std::vector<IMP> imps{host::implementationLookup(host::lookUpClass(className), s)};
        while (imps.size() < 5)
            if (IMP below = hooks::previousImplementation(imps.back(), object, s)) imps.push_back(below);
            else break;
        return imps;
    }
};

// Where both groups replace a method, the main group's replacement runs on
// top and calls Blanket's, which calls the host's: each once.
TEST_F(BlanketWithMainGroupTest, TheMainGroupWrapsBlanket) {
    const std::pair<const char*, const char*> methods[] = {
        {"UILabel", "setTextColor:"}, {"UIView", "setBackgroundColor:"}, {"UITextView", "setTextColor:"}};
    for (auto [className, selector] : methods) {
        SCOPED_TRACE(std::string(className) + " " + selector);
        start({}, outsideApp("com.example.plain"));
        std::vector<IMP> host = chain(className, selector);
        stop();
        // Off the enabled-applications file, so the main file leaves it alone.
        writeList(prefs::kEnabledAppsFile, {"com.example.other"});
        launchThirdParty(outsideApp());
        std::vector<IMP> blanket = chain(className, selector);
        stop();
        launchApp(outsideApp());
        std::vector<IMP> both = chain(className, selector);
        stop();
        ASSERT_EQ(host.size(), 1u);
        ASSERT_EQ(blanket.size(), 2u);
        EXPECT_EQ(blanket[1], host[0]);
        ASSERT_EQ(both.size(), 3u);
        EXPECT_NE(both[0], blanket[0]) << "the main group's on top";
        EXPECT_EQ(both[1], blanket[0]);
        EXPECT_EQ(both[2], host[0]);
    }
}

// The switch handlers Blanket adds first serve both groups: a text view
// returns to its own text colour, not the main group's primary.
TEST_F(BlanketWithMainGroupTest, BlanketsHandlersServeBoth) {
    launchApp(outsideApp());
    layout(object("UIStatusBarWindow"));
    id text = view("UITextView", CGRectMake(0, 0, 200, 100));
    setTextColour(text, color::rgba(0, 0.5, 0, 1));
    layout(text);
    EXPECT_EQ(textColour(text), kWhite);
    switchApps(false);
    EXPECT_EQ(textColour(text), (color::RGBA{0, 0.5, 0, 1}));
}

}  // namespace

namespace {

// Views the main group inverts keep their light ground and their text its
// colour, so that the inversion shows them dark with readable text.
TEST_F(BlanketWithMainGroupTest, ViewsTheMainGroupInvertsKeepTheirColours) {
    launchApp(outsideApp());
    layout(object("UIStatusBarWindow"));
    id action = view("_UIAlertControllerActionView", CGRectMake(0, 0, 300, 57));
    id title = view("UILabel", CGRectMake(0, 0, 300, 57));
    send<void>(action, sel("addSubview:"), title);
    setBackground(action, color::white(0.97, 1));
    setTextColour(title, color::rgba(1, 0.25, 0.2, 1));  // a destructive action's red
    layout(action);
    layout(title);
    EXPECT_EQ(filters(action), std::vector<std::string>{"colorInvert"});
    EXPECT_EQ(background(action), (color::RGBA{0.97, 0.97, 0.97, 1}));
    EXPECT_EQ(textColour(title), (color::RGBA{1, 0.25, 0.2, 1}));
    switchApps(false);
    switchApps(true);
    EXPECT_EQ(textColour(title), (color::RGBA{1, 0.25, 0.2, 1}));
}

// Text Blanket shows white while dark carries no brightness lift, whatever
// dim colour the application sets: the lift is for dim text as shown. Inside
// a view the main group inverts, the same colour is kept, and lifted.
TEST_F(BlanketWithMainGroupTest, WhitenedTextCarriesNoLift) {
    launchApp(outsideApp());
    layout(object("UIStatusBarWindow"));
    const color::RGBA dim{0.42, 0.42, 0.45, 1};
    id plain = view("UIView", CGRectMake(0, 0, 300, 57));
    id action = view("_UIAlertControllerActionView", CGRectMake(0, 0, 300, 57));
    id whitened = view("UILabel", CGRectMake(0, 0, 300, 20));
    id kept = view("UILabel", CGRectMake(0, 20, 300, 20));
    send<void>(plain, sel("addSubview:"), whitened);
    send<void>(action, sel("addSubview:"), kept);
    for (id label : {whitened, kept}) {
        setTextColour(label, color::black());
        layout(label);
        setTextColour(label, color::rgba(dim.r, dim.g, dim.b, dim.a));
    }
    EXPECT_EQ(textColour(whitened), kWhite);
    EXPECT_TRUE(filters(whitened).empty());
    EXPECT_EQ(textColour(kept), dim);
    EXPECT_EQ(filters(kept), std::vector<std::string>{"colorBrightness"});
    for (id label : {whitened, kept}) layout(label);
    EXPECT_TRUE(filters(whitened).empty());
    EXPECT_EQ(filters(kept), std::vector<std::string>{"colorBrightness"});
}

// One layout pass asks each question once and hands the answers on; the
// next pass asks again. A label laid out white, then moved into a view the
// main group inverts and given a colour, keeps that colour from its next pass
// on; moved out again, it turns white.
TEST_F(BlanketWithMainGroupTest, EachLayoutPassAsksAfresh) {
    launchApp(outsideApp());
    layout(object("UIStatusBarWindow"));
    const color::RGBA red{1, 0.25, 0.2, 1};
    id plain = view("UIView", CGRectMake(0, 0, 300, 57));
    id action = view("_UIAlertControllerActionView", CGRectMake(0, 0, 300, 57));
    id title = view("UILabel", CGRectMake(0, 0, 300, 57));
    send<void>(plain, sel("addSubview:"), title);
    setTextColour(title, color::black());
    for (int pass = 0; pass < 2; ++pass) layout(title);
    EXPECT_EQ(textColour(title), kWhite);
    EXPECT_TRUE(filters(title).empty());

    send<void>(action, sel("addSubview:"), title);
    setTextColour(title, color::rgba(red.r, red.g, red.b, red.a));
    for (int pass = 0; pass < 2; ++pass) layout(title);
    EXPECT_EQ(textColour(title), red);

    send<void>(plain, sel("addSubview:"), title);
    layout(title);
    EXPECT_EQ(textColour(title), kWhite);
}

}  // namespace

// The crash-log viewer's file, and through it the families every outside
// application's file shares: the rules, the status-bar trio and the tables.
#include "applications/thirdparty/ThirdParty.h"
#include "tests/app_thirdparty/ThirdPartyFixture.h"

namespace {

using namespace testing_support;
using color::RGBA;

class CrashReporterTest : public ThirdPartyFixture {
protected:
    id label(id colour) {
        id l = view("UILabel", CGRectMake(0, 0, 200, 20));
        setTextColour(l, colour);
        return l;
    }
};

// The rules' boundaries: light strictly above the threshold, a hairline
// exactly half a point, mid-tone green strictly between 0.1 and 0.9.
TEST_F(CrashReporterTest, RuleBoundaries) {
    launchThirdParty(crashReporter());
    using namespace umbraneapps::thirdparty;
    struct LightCase {
        double level, threshold;
        bool light;
    };
    for (LightCase c : {LightCase{0.94, kLight, false}, {0.9401, kLight, true}, {0.9, kBlanketLight, false},
                        {0.91, kBlanketLight, true}, {1.0, kLight, true}})
        EXPECT_EQ(isLight(color::white(c.level, 1), c.threshold), c.light) << c.level << " against " << c.threshold;
    EXPECT_FALSE(isLight(nullptr)) << "no colour reads as black";
    EXPECT_FALSE(isLight(color::rgba(1, 1, 0.5, 1))) << "every component must be light";

    for (auto [height, hairline] : {std::pair{0.5, true}, {0.49, false}, {0.51, false}, {1.0, false}, {0.0, false}})
        EXPECT_EQ(isHairline(view("UIView", CGRectMake(0, 0, 10, height))), hairline) << height;

    for (auto [green, mid] : {std::pair{0.1, false}, {0.1001, true}, {0.5, true}, {0.8999, true}, {0.9, false}})
        EXPECT_EQ(isMidTone(color::rgba(0, green, 0, 1)), mid) << green;
    EXPECT_TRUE(isMidTone(color::rgba(1, 0.5, 1, 1))) << "only green is tested";
    EXPECT_FALSE(isMidTone(nullptr));
}

// Only "crash-reporter" itself, on the user's list, gets the file's
// replacements; every process reads the flag.
TEST_F(CrashReporterTest, AdmitsOnlyItsApplicationOnTheList) {
    struct Case {
        const char* what;
        sim::Identity identity;
        std::vector<std::string> listed;
        bool themed;
    };
    for (Case c : {Case{"admitted", crashReporter(), {"crash-reporter"}, true},
                   {"not on the list", crashReporter(), {"com.example.other"}, false},
                   {"another application", outsideApp("com.example.logs"), {"crash-reporter", "com.example.logs"}, false}}) {
        SCOPED_TRACE(c.what);
        launchListed(c.identity, false, c.listed);
        EXPECT_FALSE(appState().enableCrashReporter) << "read in every process";
        // Only this file gives a hairline primary in light mode.
        id hairline = view("UIView", CGRectMake(0, 0, 100, 0.5));
        setBackground(hairline, color::rgba(1, 0, 0, 1));
        layout(hairline);
        EXPECT_EQ(background(hairline), c.themed ? primary() : kRed);
        stop();
    }
}

// A grey label keeps its colour and loses its filters; a black one is white
// while dark and black again after a switch off.
TEST_F(CrashReporterTest, LabelsKeepMidToneAndReturnToTheirColour) {
    launchThirdParty(crashReporter());
    id grey = label(color::white(0.5, 1));
    send<void>(layerOf(grey), sel("setFilters:"), ns::array({send<id>(host::lookUpClass("CAFilter"), sel("filterWithType:"), ns::string("colorInvert"))}));
    id black = label(color::black());
    id statusWindow = object("UIStatusBarWindow");
    layout(statusWindow);
    layout(grey);
    layout(black);
    EXPECT_EQ(textColour(grey), (RGBA{0.5, 0.5, 0.5, 1}));
    EXPECT_TRUE(filters(grey).empty());
    EXPECT_EQ(textColour(black), kWhite);
    switchApps(false);
    EXPECT_FALSE(appState().enableCrashReporter);
    EXPECT_EQ(textColour(black), kBlack);
    EXPECT_EQ(textColour(grey), (RGBA{0.5, 0.5, 0.5, 1}));
    switchApps(true);
    EXPECT_EQ(textColour(black), kWhite);
    setTextColour(black, color::white(0.5, 1));
    EXPECT_EQ(textColour(black), (RGBA{0.5, 0.5, 0.5, 1})) << "mid-tone set while dark is kept";
}

// Hairlines: primary at every layout pass in both modes, and primary for any
// colour set while dark; thicker views keep what they are given.
TEST_F(CrashReporterTest, HairlinesArePrimary) {
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        launchThirdParty(crashReporter(), dark);
        id hairline = view("UIView", CGRectMake(0, 0, 100, 0.5));
        id thick = view("UIView", CGRectMake(0, 0, 100, 1));
        layout(hairline);
        EXPECT_EQ(background(hairline), primary()) << "at a layout pass";
        setBackground(hairline, color::rgba(1, 0, 0, 1));
        setBackground(thick, color::rgba(1, 0, 0, 1));
        EXPECT_EQ(background(hairline), dark ? primary() : kRed);
        EXPECT_EQ(background(thick), kRed);
        setBackground(thick, color::white(0.95, 1));
        EXPECT_EQ(background(thick), dark ? primary() : (RGBA{0.95, 0.95, 0.95, 1}));
        stop();
    }
}

// The table family and the status-bar trio follow switches both ways.
TEST_F(CrashReporterTest, TablesAndStatusBarFollowSwitches) {
    launchThirdParty(crashReporter(), false);
    id statusWindow = object("UIStatusBarWindow");
    id bar = view("UIStatusBar");
    // A grouped table: its own first colour is the grouped grey.
    id table = keep(host::autorelease(send<id>(send<id>(host::lookUpClass("UITableView"), sel("alloc")),
                                               sel("initWithFrame:style:"), CGRectMake(0, 0, 320, 400), 1L)));
    const RGBA grouped = background(table);
    ASSERT_NE(grouped, kWhite);
    id cell = view("UITableViewCell", CGRectMake(0, 0, 320, 44));
    id content = send<id>(cell, sel("contentView"));
    setBackground(content, color::rgba(1, 0, 0, 1));
    id separator = view("_UITableViewCellSeparatorView", CGRectMake(0, 0, 320, 1));
    for (id v : {statusWindow, bar, table, cell, separator}) layout(v);
    EXPECT_FALSE(hidden(separator));

    switchApps(true);
    EXPECT_TRUE(appState().enableCrashReporter);
    EXPECT_EQ(rgba(send<id>(bar, sel("foregroundColor"))), kWhite);
    EXPECT_EQ(background(table), primary());
    EXPECT_EQ(background(cell), primary());
    EXPECT_EQ(background(content), kNone);
    EXPECT_TRUE(hidden(separator));
    EXPECT_EQ(alpha(separator), 0.0);

    switchApps(false);
    EXPECT_FALSE(appState().enableCrashReporter);
    EXPECT_EQ(background(table), grouped) << "the table's first colour";
    EXPECT_EQ(background(cell), kWhite);
    EXPECT_FALSE(hidden(separator));
    EXPECT_EQ(alpha(separator), 1.0);
    EXPECT_EQ(send<id>(bar, sel("foregroundColor")), nullptr);
}

}  // namespace

/*
 * Checks how system widgets are themed for dark mode by launching a simulated process under a
 * given identity, creating host classes inside it and reading back their colours, layers and
 * filters. enter must come first: it holds the process scope open until TearDown drops it, so
 * every make and send runs inside that process. The tests expect dark mode on from launch, and
 * setDark changes it only by posting a distributed notification.
 */
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "tests/support/DeviceFixture.h"

#include <string>
#include <vector>

namespace {

class WidgetThemingTest : public testing_support::DeviceFixture {
protected:
    // Keeps a pointer into the launched process and opens its scope for the rest of the test.
    void enter(sim::Identity identity) {
        process_ = &launch(std::move(identity));
        scope_ = std::make_unique<Process::Scope>(*process_);
    }
    // Closes the scope opened by enter; reset is harmless if enter never ran.
    void TearDown() override { scope_.reset(); }

    static void setDark(bool on) {
        host::distributedPost(on ? "com.harrowdel.umbrane.darkModeTurnedOn" : "com.harrowdel.umbrane.darkModeTurnedOff");
    }
    static id background(id view) { return send<id>(view, sel("backgroundColor")); }
    static std::vector<std::string> filterTypes(id view) {
        std::vector<std::string> out;
        for (id f : ns::items(send<id>(send<id>(view, sel("layer")), sel("filters"))))
            out.push_back(ns::utf8(send<id>(f, sel("name"))));
        return out;
    }

    Process* process_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
};

TEST_F(WidgetThemingTest, TableCellContentViewsInSpringBoardAreBlackOnlyInDarkMode) {
    enter(sim::identities::springBoard());
    id content = host::make("UITableViewCellContentView");
    send<void>(content, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 1));
    // Black replaces red because dark mode is on from launch.
    EXPECT_TRUE(color::equal(background(content), color::black()));
    setDark(false);
    send<void>(content, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 1));
    // Once dark mode is off, the same request keeps its red.
    EXPECT_TRUE(color::equal(background(content), color::rgba(1, 0, 0, 1)));
}

TEST_F(WidgetThemingTest, SearchCellsKeepTheirAlphaInGrey) {
    enter(sim::identities::springBoard());
    id cell = host::make("SearchUITableViewCell");
    send<void>(cell, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 0.5));
    // In dark mode the colour becomes grey level 0 but keeps the requested alpha 0.5.
    EXPECT_TRUE(color::equal(background(cell), color::white(0, 0.5)));
    setDark(false);
    // Layout alone reapplies the colour after the switch, giving white with alpha 0.5.
    send<void>(cell, sel("layoutSubviews"));
    EXPECT_TRUE(color::equal(background(cell), color::white(1, 0.5)));
}

TEST_F(WidgetThemingTest, ExpandButtonIsRoundedByItsHeightAndListensOnce) {
    enter(sim::identities::springBoard());
    id button = host::make("WGShortLookStyleButton");
    send<void>(button, sel("setFrame:"), CGRect{{0, 0}, {80, 30}});
    send<void>(button, sel("layoutSubviews"));
    // The second layout checks that the notification observer is added only once.
    send<void>(button, sel("layoutSubviews"));
    // The radius is half the 30-point height: 30 / 2 = 15.
    EXPECT_DOUBLE_EQ(send<double>(send<id>(button, sel("layer")), sel("cornerRadius")), 15);
    EXPECT_EQ(process_->localCenter().observerCount("com.harrowdel.umbrane.enablenotification"), 1u);
}

TEST_F(WidgetThemingTest, WeatherSnapshotsAreInvertedInBothModes) {
    enter(sim::identities::springBoard());
    for (bool dark : {true, false}) {
        setDark(dark);
        id hosting = host::make("WGWidgetHostingViewController");
        id snapshot = host::make("UIView");
        send<void>(hosting, sel("setWidgetIdentifier:"), ns::string("com.apple.weather.WeatherAppTodayWidget"));
        send<void>(hosting, sel("_setSnapshotView:"), snapshot);
        EXPECT_EQ(filterTypes(snapshot), std::vector<std::string>{"colorInvert"}) << dark;
    }
}

TEST_F(WidgetThemingTest, WidgetLabelsDropRequestedColoursAndShowWhiteInDarkMode) {
    enter(sim::identities::remindersWidget());
    id label = host::make("UILabel");
    send<void>(label, sel("setTextColor:"), color::rgba(1, 0, 0, 1));
    send<void>(label, sel("setColor:"), color::rgba(0, 0, 1, 1));
    send<void>(label, sel("layoutSubviews"));
    EXPECT_TRUE(color::equal(send<id>(label, sel("textColor")), color::white(1, 1)));
    setDark(false);
    // Turning dark mode off restores the setTextColor: red, not the setColor: blue.
    EXPECT_TRUE(color::equal(send<id>(label, sel("textColor")), color::rgba(1, 0, 0, 1)));
}

TEST_F(WidgetThemingTest, WidgetControllersClearTheirViewInDarkMode) {
    enter(sim::identities::remindersWidget());
    id controller = host::make("UIViewController");
    id view = send<id>(controller, sel("view"));
    send<void>(view, sel("setBackgroundColor:"), color::whiteColor());
    send<void>(controller, sel("viewDidLayoutSubviews"));
    // Expects no colour at all, not a white one.
    EXPECT_EQ(background(view), nullptr);
}

}  // namespace

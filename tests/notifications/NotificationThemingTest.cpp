/*
 * Checks how notification platters, headers, content views, long looks and action buttons are
 * restyled inside a launched SpringBoard as dark mode is switched. Each test calls start, which
 * can write a system settings dictionary and a current profile before the launch, then builds host
 * objects, wires their private ivars by hand, runs layoutSubviews and reads back filters, colours
 * and flags. setDark posts the distributed notification that the restyling listens for.
 * Expectations right after it therefore check what the observers changed on their own, unless the
 * test lays out again.
 */
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "system/Settings.h"
#include "sim/foundation/PropertyListFile.h"
#include "tests/support/DeviceFixture.h"

#include <string>
#include <vector>

namespace {

// SpringBoard with the system library; dark mode on unless a test says otherwise.
class NotificationThemingTest : public testing_support::DeviceFixture {
protected:
    // Both files are written before the launch, so the process starts with them; an empty
    // dictionary or profile leaves the device's files alone, which keeps dark mode on. start must
    // run before shortLook or make, and the scope it makes lives until TearDown resets it.
    void start(const plist::Dict& systemSettings = {}, const std::string& profile = "") {
        if (!systemSettings.empty())
            sim::writePropertyListFile(plist::Value(systemSettings),
                                       device().hostPath(prefs::kSystemSettingsFile));
        if (!profile.empty()) {
            plist::Dict selection;
            selection.set("currentProfile", profile);
            sim::writePropertyListFile(plist::Value(selection), device().hostPath(prefs::kProfileSelectionFile));
        }
        springBoard_ = &launch(sim::identities::springBoard());
        scope_ = std::make_unique<Process::Scope>(*springBoard_);
    }
    // Tests that never call start leave scope_ null, and resetting a null unique_ptr does nothing.
    void TearDown() override { scope_.reset(); }

    static void setDark(bool on) {
        host::distributedPost(on ? "com.harrowdel.umbrane.darkModeTurnedOn" : "com.harrowdel.umbrane.darkModeTurnedOff");
    }
    static id make(const char* cls) { return host::make(cls); }
    static void setIvar(id o, const char* name, id v) { ASSERT_TRUE(host::setIvar(o, name, v)) << name; }
    static void layout(id v) { send<void>(v, sel("layoutSubviews")); }
    static id textColour(id label) { return send<id>(label, sel("textColor")); }
    // Filter names come back in layer order, so Types{} means the layer shows no filter at all.
    static std::vector<std::string> filterTypes(id view) {
        std::vector<std::string> out;
        for (id f : ns::items(send<id>(send<id>(view, sel("layer")), sel("filters"))))
            out.push_back(ns::utf8(send<id>(f, sel("name"))));
        return out;
    }

    // A short look with its header: title label and utility button with a title view.
    id shortLook() {
        // The ivars are set directly rather than through setters; title_ and utility_ keep the two
        // labels so tests can read them after layout.
        id platter = make("NCNotificationShortLookView");
        id header = make("MTPlatterHeaderContentView");
        id button = make("UIButton");
        title_ = make("UILabel");
        utility_ = make("UILabel");
        setIvar(header, "_titleLabel", title_);
        setIvar(button, "_titleView", utility_);
        setIvar(header, "_utilityButton", button);
        setIvar(platter, "_headerContentView", header);
        header_ = header;
        send<void>(platter, sel("setFrame:"), CGRect{{8, 100}, {359, 120}});
        return platter;
    }

    Process* springBoard_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
    id header_ = nullptr, title_ = nullptr, utility_ = nullptr;
};

using Types = std::vector<std::string>;

TEST_F(NotificationThemingTest, ShortLookHeaderFollowsDarkModeThroughItsHeaderView) {
    start();
    id platter = shortLook();
    // Laying out twice shows that the header registers once: the observer count below stays at 1.
    layout(platter);
    layout(platter);
    // In dark mode the title gets vibrantDark, the utility text turns white and the platter's
    // corner radius becomes 13.
    EXPECT_EQ(filterTypes(title_), Types{"vibrantDark"});
    EXPECT_TRUE(color::equal(textColour(utility_), color::whiteColor()));
    EXPECT_DOUBLE_EQ(send<double>(send<id>(platter, sel("layer")), sel("cornerRadius")), 13);
    // The header view listens, once; the platter itself does not.
    EXPECT_EQ(springBoard_->localCenter().observerCount("com.harrowdel.umbrane.disablenotification"), 1u);
    EXPECT_TRUE(send<bool>(platter, sel("hasChangeListener")));
    // No relayout follows, so the title's switch to vibrantLight and black text comes from the
    // observer alone.
    setDark(false);
    EXPECT_EQ(filterTypes(title_), Types{"vibrantLight"});
    EXPECT_TRUE(color::equal(textColour(title_), color::black()));
    setDark(true);
    EXPECT_EQ(filterTypes(utility_), Types{"vibrantDark"});
}

TEST_F(NotificationThemingTest, WhiteHeadersShowPlainWhiteText) {
    plist::Dict settings;
    // With whiteHeaders on, dark mode gives the title no filter, and both labels show plain white.
    settings.set("whiteHeaders", true);
    start(settings);
    id platter = shortLook();
    layout(platter);
    EXPECT_EQ(filterTypes(title_), Types{});
    EXPECT_TRUE(color::equal(textColour(title_), color::whiteColor()));
    EXPECT_TRUE(color::equal(textColour(utility_), color::whiteColor()));
    setDark(false);  // the platter's own disable handler restores light vibrancy
    EXPECT_EQ(filterTypes(title_), Types{"vibrantLight"});
}

TEST_F(NotificationThemingTest, PrideProfileLaysARainbowBehindThePlatter) {
    // Pride is written as currentProfile before the launch.
    start({}, "Pride");
    id platter = shortLook();
    layout(platter);
    id gradView = send<id>(platter, sel("gradView"));
    ASSERT_NE(gradView, nullptr);
    // gradView must be the first subview, so it sits behind the rest of the platter, and its
    // gradient must hold six colours.
    EXPECT_EQ(ns::items(send<id>(platter, sel("subviews"))).front(), gradView);
    id gradient = send<id>(platter, sel("gradient"));
    EXPECT_EQ(ns::count(send<id>(gradient, sel("colors"))), 6u);
    // After a new frame and a relayout, the gradient must match the 300 by 200 frame at the
    // origin.
    send<void>(platter, sel("setFrame:"), CGRect{{0, 0}, {300, 200}});
    layout(platter);
    EXPECT_EQ(send<CGRect>(gradient, sel("frame")), (CGRect{{0, 0}, {300, 200}}));
}

TEST_F(NotificationThemingTest, NotificationsSwitchedOffLeaveThePlatterAlone) {
    plist::Dict settings;
    // With notifications switched off, the title gets no filter and the platter gets no change
    // listener.
    settings.set("enableNotifications", false);
    start(settings);
    id platter = shortLook();
    layout(platter);
    EXPECT_EQ(filterTypes(title_), Types{});
    EXPECT_FALSE(send<bool>(platter, sel("hasChangeListener")));
}

TEST_F(NotificationThemingTest, MaterialsInsideBaseViewsLoseTheirBackgroundInDarkMode) {
    start();
    id base = make("SBFView");
    // The material sits inside an SBFView; after layout in dark mode its inner view is tagged 9999
    // and has no background.
    id material = send<id>(host::lookUpClass("MTMaterialView"), sel("materialViewWithStyleOptions:"), 1UL);
    id inner = make("UIView");
    send<void>(material, sel("addSubview:"), inner);
    send<void>(base, sel("addSubview:"), material);
    layout(base);
    EXPECT_EQ(send<long>(inner, sel("tag")), 9999);
    EXPECT_EQ(send<id>(inner, sel("backgroundColor")), nullptr);
    setDark(false);
    layout(base);
    // After switching to light and laying out again, the inner view shows white 0 at alpha 0.2.
    EXPECT_TRUE(color::equal(send<id>(inner, sel("backgroundColor")), color::white(0, 0.2)));
}

TEST_F(NotificationThemingTest, ContentViewRegistersOnceAndRecolours) {
    start();
    id content = make("NCNotificationContentView");
    id primary = make("UILabel");
    setIvar(content, "_primaryLabel", primary);
    layout(content);
    layout(content);
    // Two layouts still leave one observer for the enable name. The primary label turns from white
    // to black with no relayout.
    EXPECT_EQ(springBoard_->localCenter().observerCount("com.harrowdel.umbrane.enablenotification"), 1u);
    EXPECT_TRUE(color::equal(textColour(primary), color::whiteColor()));
    setDark(false);
    EXPECT_TRUE(color::equal(textColour(primary), color::black()));
}

TEST_F(NotificationThemingTest, LongLookPanelsTurnOpaqueBlackWithClearAncestors) {
    start();
    id longLook = make("NCNotificationLongLookView");
    id outer = make("UIView"), middle = make("UIView"), content = make("UIView");
    send<void>(outer, sel("setBackgroundColor:"), color::whiteColor());
    send<void>(outer, sel("addSubview:"), middle);
    send<void>(middle, sel("addSubview:"), content);
    setIvar(longLook, "_notificationContentView", content);
    layout(longLook);
    // The content panel becomes opaque black, and outer, which started white, loses its
    // background. In light mode a relayout makes both content and middle white.
    EXPECT_TRUE(color::equal(send<id>(content, sel("backgroundColor")), color::white(0, 1)));
    EXPECT_EQ(send<id>(outer, sel("backgroundColor")), nullptr);
    setDark(false);
    layout(longLook);
    EXPECT_TRUE(color::equal(send<id>(content, sel("backgroundColor")), color::whiteColor()));
    EXPECT_TRUE(color::equal(send<id>(middle, sel("backgroundColor")), color::whiteColor()));
}

TEST_F(NotificationThemingTest, OptionsNeverPreferTheDarkAppearance) {
    start();
    id options = make("NCNotificationOptions");
    // prefersDarkAppearance stays false in both modes.
    EXPECT_FALSE(send<bool>(options, sel("prefersDarkAppearance")));
    setDark(false);
    EXPECT_FALSE(send<bool>(options, sel("prefersDarkAppearance")));
}

}  // namespace

TEST_F(NotificationThemingTest, ActionButtonMaterialNeverCopiesCorners) {
    start();
    id button = make("NCNotificationListCellActionButton");
    id background = send<id>(host::lookUpClass("MTMaterialView"), sel("materialViewWithStyleOptions:"), 1UL);
    id overlay = send<id>(host::lookUpClass("MTMaterialView"), sel("materialViewWithStyleOptions:"), 1UL);
    send<void>(button, sel("setBackgroundView:"), background);
    send<void>(button, sel("setBackgroundOverlayView:"), overlay);
    layout(button);
    // In dark mode the background material is flagged noCornering, and the overlay is marked as a
    // widget overlay and hidden. A light-mode relayout shows the overlay again.
    EXPECT_TRUE(send<bool>(background, sel("noCornering")));
    EXPECT_TRUE(send<bool>(overlay, sel("isWidgetOverlay")));
    EXPECT_TRUE(send<bool>(overlay, sel("isHidden")));
    setDark(false);
    layout(button);
    EXPECT_FALSE(send<bool>(overlay, sel("isHidden")));
}


// The host pieces the stock applications' rows rely on: which process has
// which private classes, key-value lookup of instance variables, the
// monochrome layer filter, and the keypad's digit artwork.
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "sim/apps/StockApps.h"
#include "sim/foundation/PropertyListFile.h"
#include "sim/render/Painter.h"
#include "tests/support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using sim::apps::identityOf;

// Fixture for tests that need a launched stock application; `enter` launches it, and `scope_`
// keeps that process's scope alive until the next `enter` or the end of the test.
class StockHostTest : public testing_support::DeviceFixture {
protected:
    // Launches `app` in light mode, so that what is read back is the host's own.
    void enter(const sim::apps::StockApp& app) {
        // The previous application's scope is released before the settings file is rewritten and a
        // new one launched, so this fixture holds at most one scope at a time.
        scope_.reset();
        plist::Dict light;
        light.set(prefs::key::kEnabled, false);
        // A failed write returns from `enter` only, leaving `scope_` empty; the calling test
        // carries on and fails at its own checks.
        ASSERT_TRUE(sim::writePropertyListFile(plist::Value(std::move(light)), device().hostPath(prefs::kSettingsFile)));
        scope_ = std::make_unique<Process::Scope>(launch(identityOf(app)));
    }
    // Releases the launched process's scope at the end of every test.
    void TearDown() override { scope_.reset(); }
    std::unique_ptr<Process::Scope> scope_;
};

TEST_F(StockHostTest, PrivateClassesLiveOnlyInTheirApplications) {
    struct Case {
        sim::apps::StockApp app;
        const char* present;
        const char* absent;
    };
    // Each case pairs a class expected in the launched application with one taken from another
    // application, so a class leaking between processes fails the second check.
    for (const Case& c : {Case{sim::apps::kPhone, "TPNumberPadButton", "AppStore.OfferButton"},
                          Case{sim::apps::kPhone, "CNContactViewController", "Music.MiniPlayerViewController"},
                          Case{sim::apps::kMessages, "CNContactViewController", "PHHandsetDialerView"},
                          Case{sim::apps::kAppStore,
                               "_TtGC8AppStore19HorizontalShelfViewGCS_24PresenterShelfDataSourceC11AppStoreKit13"
                               "PagePresenter__",
                               "CNContactViewController"},
                          Case{sim::apps::kMusic, "_TtCVV5Music4Text7Drawing4View", "PKWelcomeView"},
                          Case{sim::apps::kSettings, "PSListContainerView", "MKBasicMapView"}}) {
        SCOPED_TRACE(c.present);
        // Relaunching per case means every lookup sees only the classes of that case's
        // application.
        enter(c.app);
        EXPECT_NE(host::lookUpClass(c.present), nullptr);
        EXPECT_EQ(host::lookUpClass(c.absent), nullptr);
    }
}

TEST_F(StockHostTest, KeyValueLookupFindsAnInstanceVariableNamedLikeTheKeyAndAbsentKeysReadNone) {
    enter(sim::apps::kSettings);
    // A 10×10 wallpaper button, autoreleased like the backdrop view below.
    id button = host::autorelease(send<id>(send<id>(host::lookUpClass("PLWallpaperButton"), sel("alloc")),
                                           sel("initWithFrame:"), CGRect{{0, 0}, {10, 10}}));
    id backdrop = host::autorelease(send<id>(host::lookUpClass("UIView"), sel("new")));
    send<void>(button, sel("setBackdropView:"), backdrop);
    // Reads a key through the button's own `valueForKey:`, returning whatever object it gives
    // back.
    auto value = [&](const char* key) { return send<id>(button, sel("valueForKey:"), ns::string(key)); };
    EXPECT_EQ(value("backdropView"), backdrop);   // the getter
    EXPECT_EQ(value("_backdropView"), backdrop);  // the instance variable itself
    // A key matching neither a getter nor an instance variable yields nil instead of stopping the
    // application.
    EXPECT_EQ(value("commercial_"), nullptr);
}

TEST_F(StockHostTest, KeypadArtworkComesInADarkAndAWhiteVersion) {
    enter(sim::apps::kPhone);
    Class pad = host::lookUpClass("TPNumberPadButton");
    auto name = [&](bool highlighted, bool white) {
        // The artwork is asked of the class, not an instance, for the digit '5'.
        id image = send<id>(host::asObject(pad), sel("imageForCharacter:highlighted:whiteVersion:"), unsigned('5'),
                            highlighted, white);
        return ns::utf8(send<id>(image, sel("name")));
    };
    EXPECT_EQ(name(false, false), "TPNumberPad-5");
    // Both flags on append "-highlighted" and then "-white" to the plain name.
    EXPECT_EQ(name(true, true), "TPNumberPad-5-highlighted-white");
}

// Paints a render tree directly, with no application launched.
TEST(StockRenderer, MonochromeKeepsBrightnessInTheInputColour) {
    render::Node root;
    root.frame = CGRectMake(0, 0, 20, 20);
    root.background = render::Rgba{1, 1, 1, 1};
    // A monochrome filter with blue input maps brightness onto blue, so the white background
    // (brightness 1) comes out as pure blue within 0.02.
    root.filters.push_back({"colorMonochrome", true, render::Rgba{0, 0, 1, 1}, {}});
    render::Picture picture = render::paint(root, {20, 20});
    render::Rgba c = picture.at(10, 10);
    EXPECT_NEAR(c.r, 0, 0.02);
    EXPECT_NEAR(c.g, 0, 0.02);
    EXPECT_NEAR(c.b, 1, 0.02);
    // Inverted first, white turns black and stays black.
    root.filters.insert(root.filters.begin(), render::Filter{"colorInvert", true, {}, {}});
    // With the inversion applied first, the filter sees black, brightness 0, so blue drops to 0
    // too.
    c = render::paint(root, {20, 20}).at(10, 10);
    EXPECT_NEAR(c.b, 0, 0.02);
}

}  // namespace

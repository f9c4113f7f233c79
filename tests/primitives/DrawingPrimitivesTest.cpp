/*
 * Tests the per-object switch that views and layers get inside SpringBoard. Each object keeps the
 * value the host asked for, its correct value, next to a substitute, and setDarkModeEnabled: or
 * the dark-mode notification chooses which one is shown. SetUp launches SpringBoard and holds a
 * scope until TearDown. Tests set a value, set its substitute, turn the switch on and read the
 * getters. setDark then flips the objects through the distributed notification, so later reads
 * need no further call. Layer filters are not substituted; they are enabled or disabled by a
 * dark-mode mark.
 */
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Hooks.h"
#include "common/Host.h"
#include "system/Settings.h"
#include "system/StylingRecipes.h"
#include "tests/support/DeviceFixture.h"

#include <string>

namespace {

// SpringBoard with the system library loaded; dark mode starts on (no settings file).
class DrawingPrimitivesTest : public testing_support::DeviceFixture {
protected:
    void SetUp() override {
        springBoard_ = &launch(sim::identities::springBoard());
        scope_ = std::make_unique<Process::Scope>(*springBoard_);
        // Every test assumes that the settings read at launch report dark mode on when there is no
        // settings file.
        ASSERT_TRUE(umbranexi::settings().darkModeEnabled);
    }
    void TearDown() override { scope_.reset(); }

    // Switches through the distributed notification, as the controller does.
    static void setDark(bool on) {
        host::distributedPost(on ? "com.harrowdel.umbrane.darkModeTurnedOn" : "com.harrowdel.umbrane.darkModeTurnedOff");
    }
    static id view() { return host::make("UIView"); }
    static id shown(id object, const char* getter) { return send<id>(object, sel(getter)); }
    static bool same(id a, id b) { return color::equal(a, b); }

    Process* springBoard_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
};

TEST_F(DrawingPrimitivesTest, TaggedViewsLoseTheirBackgroundOnlyInDarkMode) {
    id v = view();
    send<void>(v, sel("setTag:"), 9999L);
    send<void>(v, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 1));
    // A view tagged 9999 drops a background set while dark and records nothing as correct. Light
    // mode therefore has nothing to restore, and only a colour set after the switch shows.
    EXPECT_EQ(shown(v, "backgroundColor"), nullptr);
    EXPECT_EQ(shown(v, "correctBackgroundColor"), nullptr);  // nothing recorded
    setDark(false);
    send<void>(v, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 1));
    EXPECT_TRUE(same(shown(v, "backgroundColor"), color::rgba(1, 0, 0, 1)));
}

TEST_F(DrawingPrimitivesTest, SubstitutedBackgroundFollowsDarkMode) {
    id v = view();
    send<void>(v, sel("setSubstitutedBackgroundColor:"), color::black());
    send<void>(v, sel("setDarkModeEnabled:"), true);
    send<void>(v, sel("setBackgroundColor:"), color::whiteColor());
    // The host's white is kept as the correct colour while black shows, and each notification
    // swaps the two without another set.
    EXPECT_TRUE(same(shown(v, "correctBackgroundColor"), color::whiteColor()));
    EXPECT_TRUE(same(shown(v, "backgroundColor"), color::black()));
    setDark(false);
    EXPECT_TRUE(same(shown(v, "backgroundColor"), color::whiteColor()));
    setDark(true);
    EXPECT_TRUE(same(shown(v, "backgroundColor"), color::black()));
}

// A view class of the host's own whose setter shows red whatever it is given,
// through UIView's setter: a switch must still substitute what reaches it.
void redBackground(id self, SEL cmd, id) {
    // UIView's implementation is called with red and the colour passed in is ignored, so red is
    // what reaches UIView's setter.
    hooks::callAs<void>(host::classNamed<"UIView">(), self, cmd, color::rgba(1, 0, 0, 1));
}

TEST_F(DrawingPrimitivesTest, SwitchSubstitutesWhatAnOverridingSetterPassesOn) {
    // The class is built at run time and registered before any instance exists; "v@:@" types the
    // override as void, taking self, selector and one object.
    Class red = host::createSubclass(host::lookUpClass("UIView"), "RedBackgroundView");
    ASSERT_NE(red, nullptr);
    host::addMethod(red, sel("setBackgroundColor:"), reinterpret_cast<IMP>(&redBackground), "v@:@");
    host::registerClass(red);
    id v = host::make("RedBackgroundView");
    send<void>(v, sel("setSubstitutedBackgroundColor:"), color::black());
    send<void>(v, sel("setDarkModeEnabled:"), true);  // hands black; red reaches UIView's setter
    EXPECT_TRUE(same(shown(v, "backgroundColor"), color::black()));
    // The red that reached UIView's setter is recorded as correct, not the black handed in, so
    // light mode shows red.
    EXPECT_TRUE(same(shown(v, "correctBackgroundColor"), color::rgba(1, 0, 0, 1)));
    setDark(false);
    EXPECT_TRUE(same(shown(v, "backgroundColor"), color::rgba(1, 0, 0, 1)));
    setDark(true);
    EXPECT_TRUE(same(shown(v, "backgroundColor"), color::black()));
}

TEST_F(DrawingPrimitivesTest, ClearSubstituteShowsNoBackgroundAtAll) {
    id v = view();
    send<void>(v, sel("setBackgroundColor:"), color::whiteColor());
    send<void>(v, sel("setSubstitutedBackgroundColor:"), color::clear());
    send<void>(v, sel("setDarkModeEnabled:"), true);
    // A clear substitute shows as nil, not as a clear colour, and a set made while dark still
    // shows nil.
    EXPECT_EQ(shown(v, "backgroundColor"), nullptr);
    send<void>(v, sel("setBackgroundColor:"), color::rgba(0, 1, 0, 1));
    EXPECT_EQ(shown(v, "backgroundColor"), nullptr);
}

TEST_F(DrawingPrimitivesTest, AlphaRecordsACorrectValueOnlyWhenItDiffersFromTheSubstitute) {
    struct Case {
        double requested;
        bool recorded;
    };
    // Asking for 0 records no correct alpha, while 0.4 and 1 each record a colour whose alpha
    // equals the request.
    for (Case c : {Case{0.0, false}, Case{0.4, true}, Case{1.0, true}}) {
        id v = view();
        send<void>(v, sel("setAlpha:"), c.requested);
        id correct = shown(v, "correctAlpha");
        EXPECT_EQ(correct != nullptr, c.recorded) << c.requested;
        if (correct) {
            EXPECT_DOUBLE_EQ(color::alpha(correct), c.requested);
        }
    }
}

TEST_F(DrawingPrimitivesTest, TextAndTintColoursSubstituteWhileActive) {
    for (const char* cls : {"UILabel", "UIButton", "UIImageView"}) {
        bool label = std::string(cls) == "UILabel";
        // UILabel is checked through its text colour, UIButton and UIImageView through tint.
        const char* setter = label ? "setTextColor:" : "setTintColor:";
        const char* getter = label ? "textColor" : "tintColor";
        const char* substitute = label ? "setSubstitutedTextColor:" : "setSubstitutedTintColor:";
        id v = host::make(cls);
        send<void>(v, sel(setter), color::black());
        send<void>(v, sel(substitute), color::whiteColor());
        send<void>(v, sel("setDarkModeEnabled:"), true);
        EXPECT_TRUE(same(shown(v, getter), color::whiteColor())) << cls;
        send<void>(v, sel(setter), color::rgba(0.2, 0.2, 0.2, 1));  // the host asks again in dark mode
        EXPECT_TRUE(same(shown(v, getter), color::whiteColor())) << cls;
        setDark(false);
        // Light mode shows the last colour the host asked for, 0.2 grey, not the first black.
        EXPECT_TRUE(same(shown(v, getter), color::rgba(0.2, 0.2, 0.2, 1))) << cls;
        // Each round ends in dark mode, so the next class starts as this one did.
        setDark(true);
    }
}

id markedFilter(const char* type, bool dark) {
    // Sets the isDarkModeFilter mark that layers sort their filters by.
    id f = send<id>(host::lookUpClass("CAFilter"), sel("filterWithType:"), ns::string(type));
    send<void>(f, sel("setIsDarkModeFilter:"), dark);
    return f;
}

TEST_F(DrawingPrimitivesTest, LayerFiltersAreSortedByTheirMark) {
    id layer = host::make("CALayer");
    id plain = markedFilter("colorInvert", false), dark = markedFilter("multiplyColor", true);
    send<void>(layer, sel("setFilters:"), ns::array({plain, dark}));
    send<void>(layer, sel("setDarkModeEnabled:"), true);
    auto enabledStates = [&] {
        std::vector<std::pair<bool, bool>> out;  // (marked, enabled)
        for (id f : ns::items(shown(layer, "filters")))
            out.emplace_back(send<bool>(f, sel("isDarkModeFilter")), send<bool>(f, sel("isEnabled")));
        return out;
    };
    using States = std::vector<std::pair<bool, bool>>;
    // In dark mode the unmarked filter is off and the marked one on; light mode reverses both.
    EXPECT_EQ(enabledStates(), (States{{false, false}, {true, true}}));
    EXPECT_NE(ns::items(shown(layer, "filters"))[1], dark);  // copies, keeping the mark
    setDark(false);
    EXPECT_EQ(enabledStates(), (States{{false, true}, {true, false}}));
}

// Labels share one vibrant filter per look: a listening label's sort must
// change only its own copy, never what the other labels show.
TEST_F(DrawingPrimitivesTest, SortingOneLabelsSharedVibrantLookLeavesTheOthersAlone) {
    id sorted = host::make("UILabel"), other = host::make("UILabel");
    umbranexi::styling::darkVibrant(sorted);
    umbranexi::styling::darkVibrant(other);
    // Gives the layer's filter only when there is exactly one, otherwise nullptr, so a wrong count
    // fails the checks below.
    auto only = [&](id label) {
        std::vector<id> filters = ns::items(shown(shown(label, "layer"), "filters"));
        return filters.size() == 1 ? filters[0] : nullptr;
    };
    id shared = only(other);
    ASSERT_NE(shared, nullptr);
    send<void>(shown(sorted, "layer"), sel("setDarkModeEnabled:"), true);  // dark: unmarked filters go off
    ASSERT_NE(only(sorted), nullptr);
    // The sorted label now holds its own copy, switched off but still vibrantDark, while the other
    // keeps the shared filter switched on.
    EXPECT_NE(only(sorted), shared);
    EXPECT_FALSE(send<bool>(only(sorted), sel("isEnabled")));
    EXPECT_EQ(only(other), shared);
    EXPECT_TRUE(send<bool>(shared, sel("isEnabled")));
    EXPECT_EQ(ns::utf8(send<id>(only(sorted), sel("type"))), "vibrantDark");
}

TEST_F(DrawingPrimitivesTest, CompositingFilterWithoutSubstituteIsDroppedOnTheSecondDarkCall) {
    id layer = host::make("CALayer");
    send<void>(layer, sel("setCompositingFilter:"), ns::string("plusL"));
    send<void>(layer, sel("setDarkModeEnabled:"), true);
    // With no substitute set, plusL survives the first dark call and is cleared to nil by the
    // second.
    EXPECT_EQ(ns::utf8(shown(layer, "compositingFilter")), "plusL");  // first call leaves it
    send<void>(layer, sel("setDarkModeEnabled:"), true);
    EXPECT_EQ(shown(layer, "compositingFilter"), nullptr);
}

TEST_F(DrawingPrimitivesTest, ShapeLayerRegisteredWithoutFillKeepsNoSubstitute) {
    id shape = host::make("CAShapeLayer");
    send<void>(shape, sel("setFillColor:"), static_cast<id>(nullptr));
    send<void>(shape, sel("setDarkModeEnabled:"), true);
    // Registered while its fill is nil, the layer keeps no substitute, and a red fill set later is
    // cleared by the next dark call.
    EXPECT_EQ(shown(shape, "substitutedFillColor"), nullptr);
    send<void>(shape, sel("setFillColor:"), color::cgColor(color::rgba(1, 0, 0, 1)));
    EXPECT_NE(shown(shape, "fillColor"), nullptr);
    send<void>(shape, sel("setDarkModeEnabled:"), true);
    EXPECT_EQ(shown(shape, "fillColor"), nullptr);
}

TEST_F(DrawingPrimitivesTest, ContentsMultiplyColourSubstitutesAsAReference) {
    id layer = host::make("CALayer");
    id red = color::rgba(1, 0, 0, 1), blue = color::rgba(0, 0, 1, 1);
    send<void>(layer, sel("setContentsMultiplyColor:"), color::cgColor(red));
    send<void>(layer, sel("setSubstitutedContentsMultiplyColor:"), blue);
    send<void>(layer, sel("setDarkModeEnabled:"), true);
    // The substitute is set as a colour object, but the getter returns a CGColor, so each read is
    // converted before comparing; light mode restores red.
    EXPECT_TRUE(same(color::fromCGColor(shown(layer, "contentsMultiplyColor")), blue));
    setDark(false);
    EXPECT_TRUE(same(color::fromCGColor(shown(layer, "contentsMultiplyColor")), red));
}

TEST_F(DrawingPrimitivesTest, WhiteLayerImageViewShowsAnOverlayOnlyWithoutImage) {
    id imageView = host::make("UIImageView");
    // This call creates the overlay and one layer filter; setting any image then hides the overlay
    // and removes the filter.
    send<void>(imageView, sel("behaveAsWhiteLayerView"));
    id overlay = shown(imageView, "contentsMultiplyView");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(send<bool>(overlay, sel("isHidden")));
    EXPECT_EQ(ns::count(shown(shown(imageView, "layer"), "filters")), 1u);
    send<void>(imageView, sel("setImage:"), host::make("UIImage"));
    EXPECT_TRUE(send<bool>(overlay, sel("isHidden")));
    EXPECT_EQ(ns::count(shown(shown(imageView, "layer"), "filters")), 0u);
}

}  // namespace

/*
 * Checks, inside a launched process, what the Control Center visual effect class builds and where
 * it is registered. For each style it checks that `_style` holds the value passed and that
 * `effectConfig` yields a vibrant-layer content config. Only style 0 fills that config with a
 * colour, a tint and the `vibrantDark` filter. It also checks that the class exists as a
 * `UIVisualEffect` subclass in a service process on system version 13.0. Both tests call `enter()`
 * before any class lookup, so the process scope is open.
 */
#include "sim/uikit/VisualEffectConfig.h"
#include "tests/backdrops/BlurFixture.h"

namespace {

using backdrops_test::BlurFixture;

class ControlCenterVisualEffectTest : public BlurFixture {};

TEST_F(ControlCenterVisualEffectTest, StyleZeroIsVibrantDarkAndOtherStylesAreEmpty) {
    enter();
    struct Case {
        long style;
        bool vibrant;
    };
    // Style 3 and the negative style -1 both stand for any style other than 0; each must still
    // give a config object, only with no vibrant colour, tint or filter set.
    for (auto c : {Case{0, true}, Case{3, false}, Case{-1, false}}) {
        id effect = send<id>(host::lookUpClass("HRDUIControlCenterVisualEffect"), sel("effectWithStyle:"), c.style);
        ASSERT_TRUE(effect);
        EXPECT_EQ(host::integerIvar(effect, "_style"), c.style);
        id config = send<id>(effect, sel("effectConfig"));
        ASSERT_EQ(ns::classNameOf(config), "_UIVisualEffectConfig");
        auto* layer = sim::as<sim::VibrantLayerConfigObject>(send<id>(config, sel("contentConfig")));
        ASSERT_EQ(ns::classNameOf(layer), "_UIVisualEffectVibrantLayerConfig");
        if (!c.vibrant) {
            EXPECT_FALSE(layer->vibrantColor || layer->tintColor || layer->filterType) << c.style;
            continue;
        }
        EXPECT_EQ(color::components(layer->vibrantColor), (color::RGBA{0.065, 0.065, 0.065, 1.0}));
        EXPECT_EQ(color::components(layer->tintColor), (color::RGBA{1, 1, 1, 0.1}));
        EXPECT_EQ(ns::utf8(layer->filterType), "vibrantDark");
    }
}

TEST_F(ControlCenterVisualEffectTest, RegisteredWhereverTheLibraryLoadsEvenPastTheVersionGate) {
    // The version is set before `enter()`, because `enter()` launches the process that loads the
    // library and registers its classes.
    device().setSystemVersion("13.0");
    enter(sim::identities::service("com.apple.example.service", "Service"));
    Class effect = host::lookUpClass("HRDUIControlCenterVisualEffect");
    ASSERT_TRUE(effect);
    EXPECT_EQ(host::superclass(effect), host::lookUpClass("UIVisualEffect"));
}

}  // namespace

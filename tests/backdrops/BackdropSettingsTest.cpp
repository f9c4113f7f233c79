/*
 * Exercises the simulated backdrop settings classes inside a SpringBoard process:
 * initWithDefaultValues on a subclass made at run time, the settings class chosen for each style
 * number, and the combiner that blends two inputs by a weighting. The fixture launches SpringBoard
 * and enters its process scope for each test. TearDown drains the autorelease pool before leaving
 * that scope.
 */
#include "common/Foundation.h"
#include "common/Host.h"
#include "sim/uikit/BackdropSettings.h"
#include "tests/support/DeviceFixture.h"

namespace {

class BackdropSettingsTest : public testing_support::DeviceFixture {
protected:
    void SetUp() override {
        process_ = &launch(sim::identities::springBoard());
        // Held in a unique_ptr so TearDown can end the scope at a chosen point, after the pool is
        // drained.
        scope_ = std::make_unique<Process::Scope>(*process_);
    }
    void TearDown() override {
        // The pool is drained while the scope is still active, so the autoreleased settings
        // objects are released inside the process.
        process_->drainPool();
        scope_.reset();
    }
    id settings(const char* className) {
        return host::autorelease(
            send<id>(send<id>(host::lookUpClass(className), sel("alloc")), sel("initWithDefaultValues")));
    }

    Process* process_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
};

// setDefaultValues for MadeSettings first calls the superclass implementation directly, then sets
// blur radius to 7. The test can then see both the inherited defaults and the subclass's own
// value.
void madeDefaults(id self, SEL cmd) {
    Class super = host::superclass(host::lookUpClass("MadeSettings"));
    callImp<void>(host::implementationLookup(super, cmd), self, cmd);
    send<void>(self, sel("setBlurRadius:"), 7.0);
}

TEST_F(BackdropSettingsTest, InitWithDefaultValuesRunsTheMostDerivedSetDefaultValues) {
    Class made = host::createSubclass(host::lookUpClass("_UIBackdropViewSettingsATVAdaptiveLighten"), "MadeSettings");
    host::addMethod(made, sel("setDefaultValues"), reinterpret_cast<IMP>(&madeDefaults), "v@:");
    host::registerClass(made);

    const sim::BackdropValues* lighten = sim::backdropValues(settings("_UIBackdropViewSettingsATVAdaptiveLighten"));
    const sim::BackdropValues* own = sim::backdropValues(settings("MadeSettings"));
    ASSERT_TRUE(lighten && own);
    EXPECT_EQ(own->blurRadius, 7.0);
    EXPECT_EQ(own->grayscaleTintLevel, lighten->grayscaleTintLevel);  // the inherited defaults ran first
    // An object that is not a settings instance yields no values.
    EXPECT_EQ(sim::backdropValues(ns::string("not settings")), nullptr);
}

TEST_F(BackdropSettingsTest, StylesPickTheirSettingsClass) {
    struct Case {
        long style;
        const char* className;
    };
    // Style -7 matches none of the listed styles and gets the base class. Each object still
    // reports the style it was asked for.
    for (auto c : {Case{0, "_UIBackdropViewSettingsLight"}, Case{1, "_UIBackdropViewSettingsDark"},
                   Case{1001, "_UIBackdropViewSettingsUltraDark"}, Case{-7, "_UIBackdropViewSettings"}}) {
        id s = send<id>(host::lookUpClass("_UIBackdropViewSettings"), sel("settingsForStyle:"), c.style);
        EXPECT_EQ(ns::classNameOf(s), c.className) << c.style;
        EXPECT_EQ(send<long>(s, sel("style")), c.style);
    }
}

TEST_F(BackdropSettingsTest, CombinerBlendsItsInputsByWeighting) {
    id a = settings("_UIBackdropViewSettings"), b = settings("_UIBackdropViewSettings");
    send<void>(a, sel("setBlurRadius:"), 10.0);
    send<void>(b, sel("setBlurRadius:"), 30.0);
    send<void>(b, sel("setUsesDarkeningTintView:"), true);
    send<void>(b, sel("setDarkeningTintAlpha:"), 0.8);
    send<void>(b, sel("setDarkeningTintBrightness:"), 0.3);
    id combiner = settings("_UIBackdropViewSettingsCombiner");
    send<void>(combiner, sel("setInputSettingsA:"), a);
    send<void>(combiner, sel("setInputSettingsB:"), b);

    struct Case {
        double weighting, blurRadius, darkeningAlpha, brightness;
    };
    // Values blend linearly. At 0.5, blur is 10 + (30 − 10) × 0.5 = 20, and alpha is 0 + (0.8 − 0)
    // × 0.5 = 0.4. Brightness is B's 0.3 at 0.5 and at 1, but 0 at 0.
    for (auto c : {Case{0, 10, 0, 0}, Case{0.5, 20, 0.4, 0.3}, Case{1, 30, 0.8, 0.3}}) {
        send<void>(combiner, sel("setWeighting:"), c.weighting);
        EXPECT_DOUBLE_EQ(send<double>(combiner, sel("blurRadius")), c.blurRadius) << c.weighting;
        // The darkening layer only B uses fades in rather than jumping to B's alpha.
        EXPECT_DOUBLE_EQ(send<double>(combiner, sel("darkeningTintAlpha")), c.darkeningAlpha) << c.weighting;
        EXPECT_DOUBLE_EQ(send<double>(combiner, sel("darkeningTintBrightness")), c.brightness) << c.weighting;
    }
}

}  // namespace

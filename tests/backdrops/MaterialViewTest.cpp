/*
 * Exercises material views in a launched SpringBoard or widget process: which of a material's two
 * backdrops (its own `_backdropView` or the substitute beside it) is visible, which settings class
 * the substitute carries and with what values, and what background colours widget overlays end up
 * with. Each test first calls `prepare()` to write the settings file and optional profile, then
 * `enter()` to launch the process, then creates materials through `material()`, which keeps them
 * alive until `leave()` drains the pool. Dark mode reaches a material through
 * `setDarkModeEnabled:`, the shared settings object, the system controller or distributed
 * notifications.
 */
#include "common/ChangeListener.h"
#include "common/NotificationNames.h"
#include "common/ProfileFiles.h"
#include "tests/backdrops/BlurFixture.h"

namespace {

using backdrops_test::BlurFixture;
using backdrops_test::profilePath;

// Builds a `plist::Dict` from key/value literals in the order given, so profiles and settings
// files can be written inline in each test.
plist::Dict dict(std::initializer_list<std::pair<const char*, plist::Value>> items) {
    plist::Dict d;
    for (const auto& [key, value] : items) d.set(key, value);
    return d;
}

// Takes alpha as a float, matching the single-precision overlay alphas the library produces, so
// comparisons such as `black(0.55f)` match exactly.
color::RGBA black(float alpha) { return {0, 0, 0, alpha}; }

class MaterialViewTest : public BlurFixture {
protected:
    // The settings object attached to a substitute backdrop; in a widget process, where the
    // settings classes are absent, this comes back null.
    id settingsOf(id backdrop) { return send<id>(backdrop, sel("inputSettings")); }
    // Calls the getter named by `key` and reads its result as a double, so float-valued settings
    // can be compared against `double(xf)` values.
    double number(id settings, const char* key) { return send<double>(settings, sel(key)); }
};

TEST_F(MaterialViewTest, WithoutAProfileEveryValueTakesItsDefault) {
    // `Missing` is selected but no profile dictionary is passed, so no profile file is written and
    // every value must come from the defaults.
    prepare({}, "Missing");
    enter();
    id m = material();
    setDarkMode(m, true);
    id settings = settingsOf(substitute(m));
    ASSERT_EQ(ns::classNameOf(settings), "ZPHBackdropViewSettings");
    const profiles::BlurValues defaults;
    // A key with a `flag` member pointer is boolean and is compared through its BOOL getter; every
    // other key goes through its `number` member pointer, widened to double.
    for (const profiles::BlurKey& key : profiles::kBlurKeys) {
        if (key.flag) {
            EXPECT_EQ(send<bool>(settings, sel(key.key)), defaults.*key.flag) << key.key;
        } else {
            EXPECT_EQ(number(settings, key.key), double(defaults.*key.number)) << key.key;
        }
    }
    // With default values the substitute shows a black colour tint at alpha 0.1.
    EXPECT_EQ(shown(substitute(m)).colorTint, (color::RGBA{0, 0, 0, 0.1}));

    id body = material(), header = material();
    set(body, "setIsWidgetOverlay:", true);
    set(header, "setIsWidgetHeaderOverlay:", true);
    // Both overlays are asked for opaque red but read back as black, at alpha 0.2 for the body and
    // 0.4 for the header, so the requested colour is replaced.
    for (id overlay : {body, header}) send<void>(overlay, sel("setBackgroundColor:"), color::rgba(1, 0, 0, 1));
    EXPECT_EQ(background(body), black(0.2f));
    EXPECT_EQ(background(header), black(0.4f));
}

TEST_F(MaterialViewTest, ProfileNumbersArriveInSinglePrecision) {
    // The profile gives 0.3 and 12.7 as doubles, yet the settings report `double(0.3f)` and
    // `double(12.7f)`; the next check confirms that 0.3 itself does not match, and the integer 7
    // arrives as 7.0.
    prepare({}, "Test",
            dict({{"grayscaleTintLevel", 0.3}, {"blurRadius", 7}, {"usesColorTintView", false},
                  {"saturationDeltaFactor", 12.7}}));
    enter();
    id m = material();
    setDarkMode(m, true);
    id settings = settingsOf(substitute(m));
    EXPECT_EQ(number(settings, "grayscaleTintLevel"), double(0.3f));
    EXPECT_NE(number(settings, "grayscaleTintLevel"), 0.3);
    EXPECT_EQ(number(settings, "blurRadius"), 7.0);
    EXPECT_EQ(number(settings, "saturationDeltaFactor"), double(12.7f));
    EXPECT_FALSE(send<bool>(settings, sel("usesColorTintView")));
    EXPECT_EQ(shown(substitute(m)).grayscaleTintLevel, double(0.3f));  // and the backdrop shows them
}

TEST_F(MaterialViewTest, CustomBlurTakesTheSettingsFileButOverlaysStayWithTheProfile) {
    // The settings file and the profile disagree: blur radius 42 against 10, body overlay alpha
    // 0.9 against 0.5. `grayscaleTintAlpha` appears only in the settings file.
    prepare(dict({{"blurRadius", 42}, {"grayscaleTintAlpha", 0.9}, {"bodyOverlayAlpha", 0.9}}), "Test",
            dict({{"blurRadius", 10}, {"bodyOverlayAlpha", 0.5}}));
    enter();
    struct Case {
        bool customBlur;
        double blurRadius, grayscaleTintAlpha;
    };
    // Without custom blur the profile's radius 10 applies and `grayscaleTintAlpha` reads 0.3f.
    // With custom blur the file's 42 and 0.9f apply. Either way the body overlay keeps the
    // profile's 0.5.
    for (auto c : {Case{false, 10, 0.3f}, Case{true, 42, 0.9f}}) {
        // The shared setting is changed between cases without a relaunch; only materials created
        // after the change are checked.
        settings().enableCustomBlur = c.customBlur;
        id m = material(), body = material();
        setDarkMode(m, true);
        set(body, "setIsWidgetOverlay:", true);
        send<void>(body, sel("setBackgroundColor:"), color::clear());
        EXPECT_EQ(number(settingsOf(substitute(m)), "blurRadius"), c.blurRadius) << c.customBlur;
        EXPECT_EQ(number(settingsOf(substitute(m)), "grayscaleTintAlpha"), c.grayscaleTintAlpha) << c.customBlur;
        EXPECT_EQ(background(body), black(0.5f)) << c.customBlur;
    }
}

// Which backdrop a material shows, by dark mode, kind of material and light
// Control Center; Control Center materials are styled as they are configured.
TEST_F(MaterialViewTest, VisibilityFollowsDarkModeKindAndLightControlCenter) {
    prepare({});
    enter();
    struct Row {
        bool dark, controlCenter, lightCC;
        bool substituteShown;
        const char* settingsClass;
    };
    // For Control Center materials the substitute shows only with light CC on and dark mode off,
    // and it carries the light settings class whenever light CC is on. Plain materials show the
    // substitute exactly when dark mode is on, whatever light CC says.
    const Row rows[] = {
        {true, true, false, false, "ZPHBackdropViewSettings"},
        {true, true, true, false, "UMBBackdropViewLightSettings"},
        {true, false, false, true, "ZPHBackdropViewSettings"},
        {true, false, true, true, "ZPHBackdropViewSettings"},
        {false, true, true, true, "UMBBackdropViewLightSettings"},
        {false, true, false, false, "ZPHBackdropViewSettings"},
        {false, false, true, false, "ZPHBackdropViewSettings"},
        {false, false, false, false, "ZPHBackdropViewSettings"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "dark " << r.dark << " cc " << r.controlCenter << " lightCC " << r.lightCC);
        settings().darkModeEnabled = r.dark;
        settings().lightCC = r.lightCC;
        // Option 16 makes a Control Center material (`isCC` true); 4, the fixture's default, makes
        // a plain one.
        id m = material(r.controlCenter ? 16 : 4);
        EXPECT_EQ(send<bool>(m, sel("isCC")), r.controlCenter);
        // A Control Center material already has a substitute straight after creation; a plain one
        // gets it only once dark mode is set on it.
        EXPECT_EQ(substitute(m) != nullptr, r.controlCenter);  // configured at once
        setDarkMode(m, r.dark);
        ASSERT_TRUE(substitute(m));
        EXPECT_EQ(hidden(substitute(m)), !r.substituteShown);
        EXPECT_EQ(hidden(own(m)), r.substituteShown);
        EXPECT_EQ(ns::classNameOf(settingsOf(substitute(m))), r.settingsClass);
        // Control Center substitutes are rounded to 19 and plain ones to 12.3, independent of the
        // dark-mode and light CC columns.
        EXPECT_EQ(cornerRadius(substitute(m)), r.controlCenter ? 19 : 12.3);
    }
    // Configuring a Control Center material gives its substitute the own backdrop's rounding.
    id m = material(16);
    // The own backdrop's radius changes after creation; configuring again must carry that 15.0
    // over to the substitute.
    send<void>(own(m), sel("_setContinuousCornerRadius:"), 15.0);
    send<void>(m, sel("_configureBackdropViewIfNecessaryWithWeighting:"), 1.0);
    EXPECT_EQ(send<double>(substitute(m), sel("_continuousCornerRadius")), 15.0);
}

TEST_F(MaterialViewTest, TheSubstituteAndTheListenersAreMadeOnce) {
    prepare({});
    enter();
    id m = material();
    // Observer counts on the process's local centre are taken after the first dark-mode call, so
    // the second call with the same value must add no observers.
    auto& centre = process_->localCenter();
    setDarkMode(m, true);
    id first = substitute(m);
    std::size_t listeners = centre.observerCount(listener::kEnableNotification);
    std::size_t stateListeners = centre.observerCount(listener::kDarkModeChanged);
    setDarkMode(m, true);
    EXPECT_EQ(substitute(m), first);
    EXPECT_EQ(centre.observerCount(listener::kEnableNotification), listeners);
    EXPECT_EQ(centre.observerCount(listener::kDarkModeChanged), stateListeners);
    // A second substitute would make three subviews.
    EXPECT_EQ(ns::count(send<id>(m, sel("subviews"))), 2u);  // the own backdrop and one substitute
}

TEST_F(MaterialViewTest, OverlaysGetProfileColoursAndNeverASubstitute) {
    prepare({}, "Test", dict({{"bodyOverlayAlpha", 0.55}, {"headerOverlayAlpha", 0.75}}));
    enter();
    id body = material(), header = material();
    set(body, "setIsWidgetOverlay:", true);
    set(header, "setIsWidgetHeaderOverlay:", true);
    for (id overlay : {body, header}) {
        setDarkMode(overlay, true);
        send<void>(overlay, sel("setBackgroundColor:"), color::whiteColor());
        // Overlays never get a substitute, and their own backdrop stays visible while dark mode is
        // on.
        EXPECT_EQ(substitute(overlay), nullptr);
        EXPECT_FALSE(hidden(own(overlay)));
    }
    // The profile alphas 0.55 and 0.75 replace the 0.2 and 0.4 that overlays get without a
    // profile.
    EXPECT_EQ(background(body), black(0.55f));
    EXPECT_EQ(background(header), black(0.75f));

    // Turning dark mode off by notification gives colours that do not come from the profile: a
    // near-white body at alpha 0.2 and a white header at alpha 0.4. Turning it on again restores
    // the profile's 0.55.
    host::distributedPost(names::kDarkModeTurnedOff);
    EXPECT_EQ(background(body), (color::RGBA{0.95, 0.95, 0.95, 0.2}));
    EXPECT_EQ(background(header), (color::RGBA{1, 1, 1, 0.4}));
    host::distributedPost(names::kDarkModeTurnedOn);
    EXPECT_EQ(background(body), black(0.55f));
    EXPECT_FALSE(hidden(own(body)));  // as on its first styling
}

TEST_F(MaterialViewTest, DarkLayoutRestoresVisibilityAndRereadsTheProfile) {
    prepare({}, "Test", dict({{"headerOverlayAlpha", 0.3}}));
    enter();
    id m = material(), header = material();
    setDarkMode(m, true);
    set(header, "setIsWidgetHeaderOverlay:", true);
    // Visibility is set to the opposite of what dark mode gives, so the layout pass must be what
    // hides the own backdrop and shows the substitute again.
    send<void>(own(m), sel("setHidden:"), false);
    send<void>(substitute(m), sel("setHidden:"), true);

    // A new profile, replaced atomically, is seen by the very next pass.
    ASSERT_TRUE(host::writePropertyList(dict({{"headerOverlayAlpha", 0.7}}), profilePath("Test")));
    // One layout pass each: the material restores its backdrops and the header rereads the
    // profile, taking 0.7 in place of the 0.3 read at launch.
    for (id view : {m, header}) send<void>(view, sel("layoutSubviews"));
    EXPECT_TRUE(hidden(own(m)));
    EXPECT_FALSE(hidden(substitute(m)));
    EXPECT_EQ(background(header), black(0.7f));
}

TEST_F(MaterialViewTest, SwitchingThroughTheControllerFlipsTheSubstitute) {
    prepare({});
    enter();
    id m = material();
    setDarkMode(m, true);
    // The shared controller's `disableDarkMode`/`enableDarkMode` messages alone must flip both
    // backdrops of an existing material, with no further `setDarkModeEnabled:` on it.
    id controller = send<id>(host::lookUpClass("UmbraneSystemController"), sel("sharedInstance"));
    ASSERT_TRUE(controller);
    struct Step {
        const char* message;
        bool substituteShown;
    };
    for (auto step : {Step{"disableDarkMode", false}, Step{"enableDarkMode", true}, Step{"disableDarkMode", false}}) {
        send<void>(controller, sel(step.message));
        EXPECT_EQ(hidden(substitute(m)), !step.substituteShown) << step.message;
        EXPECT_EQ(hidden(own(m)), step.substituteShown) << step.message;
    }
}

TEST_F(MaterialViewTest, WidgetsHaveNoSettingsClassesSoSubstitutesShowNoSettings) {
    prepare({});
    enter(sim::identities::remindersWidget());
    // In the widget process the settings class is not registered, yet a substitute is still made;
    // it carries no input settings and shows no applied values.
    EXPECT_EQ(host::lookUpClass("ZPHBackdropViewSettings"), nullptr);
    id m = material();
    setDarkMode(m, true);
    ASSERT_TRUE(substitute(m));
    EXPECT_EQ(settingsOf(substitute(m)), nullptr);
    EXPECT_EQ(sim::appliedBackdropValues(substitute(m)), nullptr);
}

TEST_F(MaterialViewTest, BackdropAlreadyAtFullDarkWeightingIsNotTransitionedAgain) {
    prepare({});
    enter();
    // A bare `_UIBackdropView`, not a material; the alloc/init result is already owned, so it is
    // adopted rather than retained again.
    id backdrop = send<id>(send<id>(host::lookUpClass("_UIBackdropView"), sel("alloc")), sel("initWithStyle:"), 0L);
    kept_.push_back(sim::Strong::adopt(backdrop));
    send<void>(backdrop, sel("setDarkModeEnabled:"), true);
    // After the first enable, `_outputSettings` is a combiner at weighting 1.0, fully dark.
    id combiner = host::ivar(backdrop, "_outputSettings");
    ASSERT_EQ(ns::classNameOf(combiner), "_UIBackdropViewSettingsCombiner");
    EXPECT_EQ(send<double>(combiner, sel("weighting")), 1.0);

    // A second enable must keep that same combiner object instead of building another transition.
    send<void>(backdrop, sel("setDarkModeEnabled:"), true);
    EXPECT_EQ(host::ivar(backdrop, "_outputSettings"), combiner);

    // The shared setting is switched off before the view call; the view then ends at weighting
    // 0.0.
    settings().darkModeEnabled = false;
    send<void>(backdrop, sel("setDarkModeEnabled:"), false);
    EXPECT_EQ(send<double>(host::ivar(backdrop, "_outputSettings"), sel("weighting")), 0.0);
}

}  // namespace

namespace {

// With light Control Center on, one Control Center material trades backdrops
// at every switch: its own in dark mode, the light substitute in light mode.
TEST_F(MaterialViewTest, LightControlCenterMaterialTradesBackdropsAtEverySwitch) {
    prepare({});
    enter();
    // Light CC is switched on before the material is created, so the material is built with it
    // already on.
    settings().lightCC = true;
    id m = material(16);
    setDarkMode(m, true);
    ASSERT_TRUE(substitute(m));
    for (bool dark : {false, true, false}) {
        // Each switch goes only through the distributed notification: dark mode shows the own
        // backdrop and hides the substitute, light mode the reverse.
        host::distributedPost(dark ? names::kDarkModeTurnedOn : names::kDarkModeTurnedOff);
        EXPECT_EQ(hidden(own(m)), !dark) << dark;
        EXPECT_EQ(hidden(substitute(m)), dark) << dark;
    }
}

// A material that must not copy corners gets none at creation, but the radius
// every call sets still reaches its substitute.
TEST_F(MaterialViewTest, NoCorneringSkipsTheCopyButNotThePerCallRadius) {
    prepare({});
    enter();
    for (bool noCornering : {false, true}) {
        id m = material();
        // The own backdrop gets radius 9.0 both as its continuous radius and on its layer before
        // the substitute exists.
        send<void>(own(m), sel("_setContinuousCornerRadius:"), 9.0);
        send<void>(send<id>(own(m), sel("layer")), sel("setCornerRadius:"), 9.0);
        set(m, "setNoCornering:", noCornering);
        setDarkMode(m, true);
        id s = substitute(m);
        ASSERT_NE(s, nullptr);
        // Whether or not `noCornering` is set, the substitute ends with 12.3 on its layer and its
        // continuous radius, not the own backdrop's 9.0, and it clips to its bounds.
        EXPECT_EQ(send<double>(send<id>(s, sel("layer")), sel("cornerRadius")), 12.3) << noCornering;
        EXPECT_EQ(send<double>(s, sel("_continuousCornerRadius")), 12.3) << noCornering;
        EXPECT_TRUE(send<bool>(s, sel("clipsToBounds"))) << noCornering;
    }
}

}  // namespace

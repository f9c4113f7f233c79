/*
 * Implements `_UIBackdropView` on top of UIView. The view keeps input settings, output settings
 * and a copy of the values it last applied, and `appliedBackdropValues` hands that copy to the
 * renderer. Settings reach `inputSettings` and `outputSettings` through an init or a transition,
 * and `apply` then copies their values into `applied`. An incremental transition swaps in a
 * combiner as the output but changes nothing on screen until
 * `computeAndApplySettingsForTransition` recomputes the combiner and applies it. Mask images are
 * only stored and returned.
 */
#include "sim/uikit/BackdropView.h"

#include "sim/uikit/Support.h"

namespace sim {

namespace {

constexpr const char* kClass = "_UIBackdropView";

BackdropViewObject* B(id self) { return as<BackdropViewObject>(self); }

// The class is looked up through the object's own runtime, so instances of subclasses count too. A
// null object is rejected before its `isa` is read.
bool isBackdropView(id object) { return object && host::isKindOf(object, object->isa->runtime->lookUp(kClass)); }

// Shows `settings` from now on (a combiner shows its blend as last computed).
void apply(id self, id settings) {
    auto* b = B(self);
    const BackdropValues* values = backdropValues(settings);
    // A nil or non-settings object leaves the view with default values and `hasApplied` false, so
    // `appliedBackdropValues` then returns none. The values are copied, so later changes to the
    // settings object show only after another apply.
    b->hasApplied = values != nullptr;
    b->applied = values ? *values : BackdropValues{};
}

id initWithFrame(id self, SEL cmd, CGRect frame) { return superSend<id>(kClass, self, cmd, frame); }

id initWithSettings(id self, SEL, id settings) {
    static SEL initFrame = sel("initWithFrame:");
    // Goes through `initWithFrame:` by message send with a zero frame, so any override of that
    // init also runs.
    self = send<id>(self, initFrame, CGRect{});
    if (!self) return self;
    B(self)->inputSettings = settings;
    B(self)->outputSettings = settings;
    apply(self, settings);
    return self;
}

id initWithStyle(id self, SEL, long style) {
    static SEL forStyle = sel("settingsForStyle:"), initSettings = sel("initWithSettings:");
    // The settings come from the class method `settingsForStyle:`, and the work is then left to
    // `initWithSettings:`.
    id settings = send<id>(host::lookUpClass("_UIBackdropViewSettings"), forStyle, style);
    return send<id>(self, initSettings, settings);
}

long style(id self, SEL) {
    // Reads the input settings, so during an incremental transition this reports the starting
    // style and not the blend. It reports 0 when the view has no settings.
    const BackdropValues* values = backdropValues(B(self)->inputSettings);
    return values ? values->style : 0;
}

void transitionToSettings(id self, SEL, id settings) {
    // Sets both input and output, which drops any combiner left by an incremental transition, and
    // shows the new values at once.
    B(self)->inputSettings = settings;
    B(self)->outputSettings = settings;
    apply(self, settings);
}

void transitionToStyle(id self, SEL, long style) {
    static SEL forStyle = sel("settingsForStyle:"), transition = sel("transitionToSettings:");
    send<void>(self, transition, send<id>(host::lookUpClass("_UIBackdropViewSettings"), forStyle, style));
}

// The output becomes a combiner from the input settings towards `settings`;
// nothing shows until the transition is computed and applied.
void transitionIncrementally(id self, SEL, id settings, double weighting) {
    static SEL alloc = sel("alloc"), init = sel("init"), setA = sel("setInputSettingsA:"),
               setB = sel("setInputSettingsB:"), setWeighting = sel("setWeighting:");
    // `alloc` and `init` hand back an owned reference, which `adopt` takes over. The view's output
    // settings then keep the combiner alive.
    Strong combiner = Strong::adopt(send<id>(send<id>(host::lookUpClass("_UIBackdropViewSettingsCombiner"), alloc), init));
    // Input A is the current input settings, which stay unchanged. Repeated incremental calls
    // therefore blend from the same start towards the new settings.
    send<void>(combiner.get(), setA, B(self)->inputSettings.get());
    send<void>(combiner.get(), setB, settings);
    send<void>(combiner.get(), setWeighting, weighting);
    B(self)->outputSettings = combiner;
}

void computeAndApplyForTransition(id self, SEL) {
    // After a plain transition the output is not a combiner, so it is left alone and simply
    // applied again.
    recomputeCombiner(B(self)->outputSettings);
    apply(self, B(self)->outputSettings);
}

// Shows the given values without touching the input or output settings.
void applySettings(id self, SEL, id settings) { apply(self, settings); }

template <Strong BackdropViewObject::*M>
void setImage(id self, SEL, id image) {
    B(self)->*M = image;
}
template <Strong BackdropViewObject::*M>
id image(id self, SEL) {
    return B(self)->*M;
}

}  // namespace

const BackdropValues* appliedBackdropValues(id view) {
    // Returns none both for non-backdrop objects and for a view whose last apply got no settings
    // values.
    if (!isBackdropView(view) || !B(view)->hasApplied) return nullptr;
    return &B(view)->applied;
}

void installBackdropView(Runtime& rt) {
    using O = BackdropViewObject;
    ClassBuilder<O>(rt, kClass, "UIView")
        .method("initWithFrame:", &initWithFrame)
        .method("initWithSettings:", &initWithSettings)
        .method("initWithStyle:", &initWithStyle)
        .readonly<&O::inputSettings>("inputSettings")
        .readonly<&O::outputSettings>("outputSettings")
        .method("style", &style)
        .method("transitionToSettings:", &transitionToSettings)
        .method("transitionToStyle:", &transitionToStyle)
        .method("transitionIncrementallyToSettings:weighting:", &transitionIncrementally)
        .method("computeAndApplySettingsForTransition", &computeAndApplyForTransition)
        .method("applySettings:", &applySettings)
        .method("filterMaskImage", &image<&O::filterMaskImage>)
        .method("setFilterMaskImage:", &setImage<&O::filterMaskImage>)
        .method("grayscaleTintMaskImage", &image<&O::grayscaleTintMaskImage>)
        .method("setGrayscaleTintMaskImage:", &setImage<&O::grayscaleTintMaskImage>)
        .method("colorTintMaskImage", &image<&O::colorTintMaskImage>)
        .method("setColorTintMaskImage:", &setImage<&O::colorTintMaskImage>)
        .method("colorBurnTintMaskImage", &image<&O::colorBurnTintMaskImage>)
        .method("setColorBurnTintMaskImage:", &setImage<&O::colorBurnTintMaskImage>)
        .method("darkeningTintMaskImage", &image<&O::darkeningTintMaskImage>)
        .method("setDarkeningTintMaskImage:", &setImage<&O::darkeningTintMaskImage>)
        .ivar<&O::inputSettings>("_inputSettings")
        .ivar<&O::outputSettings>("_outputSettings");
}

}  // namespace sim

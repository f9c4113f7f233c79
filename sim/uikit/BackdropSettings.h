// Backdrop settings: the numbers that fix how a blurred backdrop looks (blur
// radius, saturation and the grayscale, colour, colour-burn and darkening tint
// layers), the per-style classes, and the combiner that blends two settings
// during an incremental transition. The renderer reads `BackdropValues`.
#pragma once

#include "common/Color.h"
#include "sim/runtime/ClassBuilder.h"

namespace sim {

// Every setting of `_UIBackdropViewSettings`, as plain data.
struct BackdropValues {
    long style = 0;
    double blurRadius = 0;
    double saturationDeltaFactor = 1;

    bool usesGrayscaleTintView = false;
    double grayscaleTintLevel = 0;
    double grayscaleTintAlpha = 0;
    bool lightenGrayscaleWithSourceOver = false;

    bool usesColorTintView = false;
    bool hasColorTint = false;  // `colorTint` is none when false
    color::RGBA colorTint;
    double colorTintAlpha = 0;
    double colorTintMaskAlpha = 0;

    bool usesColorBurnTintView = false;
    double colorBurnTintLevel = 0;
    double colorBurnTintAlpha = 0;

    bool usesDarkeningTintView = false;
    double darkeningTintHue = 0;
    double darkeningTintSaturation = 0;
    double darkeningTintBrightness = 0;
    double darkeningTintAlpha = 0;

    bool usesColorOffset = false;
    double colorOffsetAlpha = 0;

    bool appliesOutputSettingsAutomatically = false;

    friend bool operator==(const BackdropValues&, const BackdropValues&) = default;
};

// Blends two settings for a transition `weighting` of the way from `a` to
// `b` (0 is `a`, 1 is `b`). A tint layer that only one side uses fades in or
// out: its alpha counts as 0 on the side that does not use it.
BackdropValues blendBackdropValues(const BackdropValues& a, const BackdropValues& b, double weighting);

struct BackdropSettingsObject : Object {
    BackdropValues values;
    Strong colorTint;  // the UIColor last set, returned as is by `colorTint`
};

// `_UIBackdropViewSettingsCombiner`: its own values are the blend of its
// inputs, recomputed whenever an input or the weighting changes.
struct BackdropCombinerObject : BackdropSettingsObject {
    Strong inputSettingsA, inputSettingsB;
    double weighting = 0;
};

// The values of a settings object (a combiner's blended values); none for
// anything that is not a backdrop-settings object.
const BackdropValues* backdropValues(id settings);
// Recomputes a combiner's values from its inputs; other objects are left alone.
void recomputeCombiner(id settings);

void installBackdropSettings(Runtime& rt);

}  // namespace sim

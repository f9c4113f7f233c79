// `_UIBackdropView`: a view that blurs and tints what lies behind it by its
// settings. It keeps input settings (what it was given) and output settings
// (what it shows: the input, or a combiner during an incremental transition),
// and the values it last applied, which the renderer draws.
#pragma once

#include "sim/uikit/BackdropSettings.h"
#include "sim/uikit/View.h"

namespace sim {

struct BackdropViewObject : ViewObject {
    Strong inputSettings, outputSettings;
    // Mask images (UIImage or none), one per tint layer and one for the blur.
    Strong filterMaskImage, grayscaleTintMaskImage, colorTintMaskImage, colorBurnTintMaskImage,
        darkeningTintMaskImage;
    bool hasApplied = false;
    BackdropValues applied;
};

// The values a backdrop view shows now; none for a view that applied none
// (made without settings) and for anything that is not a backdrop view.
const BackdropValues* appliedBackdropValues(id view);

void installBackdropView(Runtime& rt);

}  // namespace sim

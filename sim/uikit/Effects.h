// Visual effects (UIVisualEffect, UIBlurEffect with a style, UIVibrancyEffect
// made for a blur effect) and UIVisualEffectView, which shows an effect
// behind its `contentView`.
#pragma once

#include "sim/uikit/View.h"

#include <cstdint>

namespace sim {

// UIBlurEffectStyle.
enum BlurEffectStyle : long { kBlurExtraLight = 0, kBlurLight = 1, kBlurDark = 2, kBlurExtraDark = 3, kBlurRegular = 4, kBlurProminent = 5 };

struct BlurEffectObject : Object {
    std::int64_t style = kBlurLight;  // also the integer instance variable "_style"
};

struct VibrancyEffectObject : Object {
    Strong blurEffect;
};

struct VisualEffectViewObject : ViewObject {
    Strong effect;
    Strong contentView;  // a subview covering the effect view
};

void installEffects(Runtime& rt);

}  // namespace sim

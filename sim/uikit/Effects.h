// Visual effects (UIVisualEffect, UIBlurEffect with a style, UIVibrancyEffect
// made for a blur effect) and UIVisualEffectView, which shows an effect
// behind its `contentView`.
//
// A blur effect view holds, below its content view, a
// `_UIVisualEffectBackdropView` that blurs what lies behind it and a
// `_UIVisualEffectSubview` whose background is the style's tint, given
// through `setBackgroundColor:` as the host does: the light styles are a
// pale wash, the dark ones a deep grey.
#pragma once

#include "common/Color.h"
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
    Strong contentView;   // a subview covering the effect view
    Strong backdropView;  // `_UIVisualEffectBackdropView`, while the effect blurs
    Strong tintView;      // `_UIVisualEffectSubview`, while the effect blurs
};

// What a `_UIVisualEffectBackdropView` draws: the content behind it, blurred.
struct VisualEffectBackdropObject : ViewObject {
    double blurRadius = 0;
};

// The tint a blur style lays over its blurred backdrop.
color::RGBA blurTint(long style);

void installEffects(Runtime& rt);

}  // namespace sim

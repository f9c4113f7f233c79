// The configuration a visual effect hands to its effect view: a content
// configuration (`_UIVisualEffectConfig`) holding one layer configuration
// (`_UIVisualEffectVibrantLayerConfig`: a vibrant colour, a tint colour and a
// layer filter type such as "vibrantDark").
#pragma once

#include "sim/runtime/ClassBuilder.h"

namespace sim {

struct VibrantLayerConfigObject : Object {
    Strong vibrantColor, tintColor;  // UIColor or none
    Strong filterType;               // NSString or none
};

struct VisualEffectConfigObject : Object {
    Strong contentConfig;
};

void installVisualEffectConfigs(Runtime& rt);

}  // namespace sim

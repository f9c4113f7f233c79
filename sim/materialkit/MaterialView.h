// MaterialKit's `MTMaterialView`, the frosted panel SpringBoard draws its
// platters and Control Center modules with: a view that owns a backdrop view
// (`_backdropView`) configured from its style options (`_options`; 16 is a
// Control Center module). Lives in SpringBoard and widget extensions.
#pragma once

#include "sim/device/Device.h"
#include "sim/uikit/View.h"

namespace sim {

// The options of a platter's two overlays: thin tints, not frosted panels.
inline constexpr std::int64_t kHeaderOverlayOptions = 2;
inline constexpr std::int64_t kBodyOverlayOptions = 8;

struct MaterialViewObject : ViewObject {
    Strong backdropView;
    std::int64_t options = 0;
    double weighting = 1;
};

bool livesWithMaterialKit(const Device& device, const Identity& identity);

// `materialViewWithStyleOptions:` takes the options as an NSUInteger
// (`unsigned long`).
void installMaterialKit(Runtime& rt);

}  // namespace sim

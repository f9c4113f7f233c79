/*
 * Installs the backdrop settings, then the backdrop view, then the visual effect configurations.
 */
#include "sim/uikit/Backdrops.h"

#include "sim/uikit/BackdropSettings.h"
#include "sim/uikit/BackdropView.h"
#include "sim/uikit/VisualEffectConfig.h"

namespace sim {

void installBackdrops(Runtime& rt) {
    installBackdropSettings(rt);
    installBackdropView(rt);
    installVisualEffectConfigs(rt);
}

}  // namespace sim

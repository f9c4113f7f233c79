#include "sim/uikit/Backdrops.h"

#include "sim/uikit/BackdropSettings.h"
#include "sim/uikit/VisualEffectConfig.h"

namespace sim {

void installBackdrops(Runtime& rt) {
    installBackdropSettings(rt);
    installVisualEffectConfigs(rt);
}

}  // namespace sim

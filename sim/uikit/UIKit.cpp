#include "sim/uikit/UIKit.h"

#include "sim/uikit/Color.h"
#include "sim/uikit/Filter.h"
#include "sim/uikit/Layer.h"
#include "sim/uikit/View.h"
#include "sim/uikit/Window.h"

namespace sim {

void installQuartzCore(Runtime& rt) {
    installLayers(rt);
    installFilters(rt);
}

// Superclasses before their subclasses.
void installUIKit(Runtime& rt) {
    installColors(rt);
    installViews(rt);
    installWindows(rt);
}

}  // namespace sim

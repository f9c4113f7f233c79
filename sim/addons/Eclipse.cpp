/*
 * Gives NSObject a boolean `eclipsed` property, but only for application processes on devices that
 * have Eclipse.
 */
#include "sim/addons/Eclipse.h"

#include "common/Hooks.h"

namespace sim {

bool livesWithEclipse(const Device& device, const Identity& identity) {
    return device.hasAddOn(kEclipse) && identity.isApplication;
}

void installEclipse(Runtime& rt) { hooks::addBoolProperty(rt.lookUp("NSObject"), "eclipsed"); }

}  // namespace sim

/*
 * Declares the settings-page kit's classes in a runtime; loading the library skips this when
 * STKListController already exists there.
 */
#include "sim/preferences/Kit.h"

#include "sim/device/Process.h"

namespace sim::preferences {

void installPreferencesKit(Runtime& rt) {
    installListControllers(rt);
    installSectionBlocks(rt);
    installRows(rt);
}

void loadKitLibrary() {
    Runtime& rt = currentProcess().runtime();
    if (rt.lookUp("STKListController")) return;
    installPreferencesKit(rt);
}

}  // namespace sim::preferences

#include "sim/preferences/Kit.h"

namespace sim::preferences {

void installPreferencesKit(Runtime& rt) {
    installListControllers(rt);
    installSectionBlocks(rt);
    installRows(rt);
}

}  // namespace sim::preferences

#include "system/SpringBoardApplicationGroup.h"

#include "common/Host.h"
#include "common/SettingsPaths.h"
#include "common/SystemSettings.h"
#include "system/Controller.h"
#include "system/Switching.h"

#include <cstdlib>

namespace umbranexi {

namespace {

// The controller exists before SpringBoard's own launch work runs.
void SpringBoard_applicationDidFinishLaunching(id self, SEL cmd, id application) {
    static SEL alloc = sel("alloc"), init = sel("init"), store = sel("setUmbraneController:");
    id controller = send<id>(send<id>(host::lookUpClass("UmbraneSystemController"), alloc), init);
    send<void>(self, store, controller);
    host::release(controller);
    hooks::previous<&SpringBoard_applicationDidFinishLaunching>(self, cmd, application);
}

// A switch entry point: off during the seven o'clock hour, on during the
// seventeen o'clock hour, otherwise nothing. Nothing schedules it.
void SpringBoard_toggleUmbraneDueToTime(id, SEL) {
    int hour = std::atoi(host::formatNow("HH").c_str());
    if (hour != 7 && hour != 17) return;
    bool on = hour == 17;
    if (on)
        eclipseSynchronisationOn();
    else
        eclipseSynchronisationOff();
    prefs::publishDarkModeState(on);
}

}  // namespace

void installSpringBoardApplicationGroup(hooks::Group& group) {
    createControllerClass();
    group.hook<&SpringBoard_applicationDidFinishLaunching>("SpringBoard", "applicationDidFinishLaunching:")
        .add<&SpringBoard_toggleUmbraneDueToTime>("SpringBoard", "toggleUmbraneDueToTime")
        .objectProperty("SpringBoard", "umbraneController");
}

}  // namespace umbranexi

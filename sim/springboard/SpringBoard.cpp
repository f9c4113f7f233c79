/*
 * Sets up SpringBoard's application class and the system-service singleton, and finishes
 * SpringBoard's launch. finishSpringBoardLaunch makes the application object, installs it as the
 * shared application and then sends it applicationDidFinishLaunching:, which sets its
 * hasFinishedLaunching flag. The service object is created once per process on first request, and
 * exitAndRelaunch: ends or relaunches the calling process through its device.
 */
#include "sim/springboard/SpringBoard.h"

#include "sim/springboard/Application.h"

namespace sim {

namespace {

void applicationDidFinishLaunching(id self, SEL, id) { send<void>(self, sel("setHasFinishedLaunching:"), true); }

struct SystemService : host::SlotBase {
    Strong instance;
};

// The first call makes the object with `new` on the receiving class and adopts that +1 into
// per-process state, so every later call in the same process returns that one object.
id systemServiceSharedInstance(id self, SEL) {
    auto& service = host::processState<SystemService>();
    if (!service.instance) service.instance = Strong::adopt(send<id>(self, sel("new")));
    return service.instance;
}

// Ends SpringBoard; with `relaunch` a fresh one starts once the current
// event is over.
void exitAndRelaunch(id, SEL, bool relaunch) {
    Process& p = currentProcess();
    if (relaunch)
        p.device().relaunch(p);
    else
        p.device().terminate(p);
}

}  // namespace

bool livesInSpringBoard(const Device&, const Identity& identity) {
    return identity.bundleIdentifier == "com.apple.springboard";
}

void installSpringBoard(Runtime& rt) {
    ClassBuilder<>(rt, "SpringBoard", "UIApplication")
        .method("applicationDidFinishLaunching:", &applicationDidFinishLaunching)
        .scalarProperty<bool>("hasFinishedLaunching");
    ClassBuilder<>(rt, "FBSystemService", "NSObject")
        .classMethod("sharedInstance", &systemServiceSharedInstance)
        .method("exitAndRelaunch:", &exitAndRelaunch);
}

void finishSpringBoardLaunch(Process&) {
    id application = send<id>(host::lookUpClass("SpringBoard"), sel("new"));
    setSharedApplication(application);
    // The object is still messaged on the next line, so this release of the `new` reference relies
    // on setSharedApplication holding a reference of its own.
    host::release(application);
    send<void>(application, sel("applicationDidFinishLaunching:"), application);
}

}  // namespace sim

/*
 * Relaunches SpringBoard through the host's system service class, found by name once per process
 * and kept in process state. A Darwin observer runs the same path when a respring is requested.
 * Where the class is absent, nothing happens, and lookedUp stops the lookup from being tried
 * again.
 */
#include "system/Respring.h"

#include "common/Host.h"
#include "common/NotificationNames.h"
#include "common/Send.h"

namespace umbranexi {

namespace {

// The service class is looked up once per process.
struct SystemService : host::SlotBase {
    bool lookedUp = false;
    Class cls = nullptr;
};

void respringRequested(const char*) { respringDevice(); }

}  // namespace

void respringDevice() {
    auto& service = host::processState<SystemService>();
    if (!service.lookedUp) {
        service.cls = host::lookUpClass("FBSystemService");
        service.lookedUp = true;
    }
    if (!service.cls) return;
    static SEL shared = sel("sharedInstance"), exitAndRelaunch = sel("exitAndRelaunch:");
    send<void>(send<id>(service.cls, shared), exitAndRelaunch, true);
}

void registerRespringObserver() { host::darwinObserve(names::kRespring, respringRequested); }

}  // namespace umbranexi

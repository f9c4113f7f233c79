/*
 * Gives a process a UIApplication class whose sharedApplication makes one instance on first use
 * and keeps it in per-process state. setSharedApplication replaces that instance.
 */
#include "sim/springboard/Application.h"

#include "common/Host.h"

namespace sim {

namespace {

struct SharedApplication : host::SlotBase {
    Strong application;
};

id sharedApplication(id self, SEL) {
    auto& shared = host::processState<SharedApplication>();
    if (!shared.application) shared.application = Strong::adopt(send<id>(self, sel("new")));
    return shared.application;
}

}  // namespace

void installApplication(Runtime& rt) {
    // A class the process already has is left untouched, so no sharedApplication is added to it.
    if (rt.lookUp("UIApplication")) return;
    const char* super = rt.lookUp("UIResponder") ? "UIResponder" : "NSObject";
    ClassBuilder<>(rt, "UIApplication", super).classMethod("sharedApplication", &sharedApplication);
}

void setSharedApplication(id application) { host::processState<SharedApplication>().application = application; }

}  // namespace sim

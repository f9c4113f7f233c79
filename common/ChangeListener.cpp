/*
 * Registers objects on the local notification centre for dark-mode notifications. registerOnce
 * reads the guard's hasChangeListener, observes, then sets the flag, so repeated calls add no
 * duplicate observations. The named helpers pick the notification set.
 */
#include "common/ChangeListener.h"

#include "common/Host.h"
#include "common/Send.h"

namespace listener {

void observe(id observer, std::initializer_list<Observation> observations) {
    for (const Observation& o : observations) host::localObserve(observer, sel(o.method), o.notification);
}

bool registerOnce(id guard, id observer, std::initializer_list<Observation> observations) {
    static SEL has = sel("hasChangeListener"), set = sel("setHasChangeListener:");
    if (!guard || !observer || send<bool>(guard, has)) return false;
    observe(observer, observations);
    // The flag is set only after observing, and only when registerOnce went through.
    send<void>(guard, set, true);
    return true;
}

void registerNotificationListenerNow(id object) { registerOnce(object, object, {kEnable, kDisable}); }

void registerArgumentlessNotificationListener(id object) {
    // These selectors have no colon, so the notification is not passed to them.
    registerOnce(object, object,
                 {{"enableNotification", kEnableNotification}, {"disableNotification", kDisableNotification}});
}

void registerStateListenerNow(id object) { registerOnce(object, object, {kStateChanged}); }

}  // namespace listener

#include "common/ChangeListener.h"

#include "common/Host.h"
#include "common/Send.h"

namespace listener {

namespace {

// Runs `observe` unless the object already listens, then marks it.
template <class F>
void once(id object, F observe) {
    static SEL has = sel("hasChangeListener"), set = sel("setHasChangeListener:");
    if (!object || send<bool>(object, has)) return;
    observe();
    send<void>(object, set, true);
}

}  // namespace

void registerNotificationListener(id object) {
    once(object, [&] {
        host::localObserve(object, sel("enableNotification:"), kEnableNotification);
        host::localObserve(object, sel("disableNotification:"), kDisableNotification);
    });
}

void registerArgumentlessNotificationListener(id object) {
    once(object, [&] {
        host::localObserve(object, sel("enableNotification"), kEnableNotification);
        host::localObserve(object, sel("disableNotification"), kDisableNotification);
    });
}

void registerStateListener(id object) {
    once(object, [&] { host::localObserve(object, sel("darkModeChanged:"), kDarkModeChanged); });
}

}  // namespace listener

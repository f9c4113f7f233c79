// The change-listener protocol: themed objects restyle themselves when dark
// mode switches, through local notifications that the dark-mode handlers post
// in each process. An object registers once (guarded by its generated
// `hasChangeListener`) and is never unregistered; the local centre holds it
// weakly.
#pragma once

#include "common/Send.h"

#include <initializer_list>

namespace listener {

inline constexpr const char* kDarkModeChanged = "com.harrowdel.umbrane.darkmodechanged";
inline constexpr const char* kEnableNotification = "com.harrowdel.umbrane.enablenotification";
inline constexpr const char* kDisableNotification = "com.harrowdel.umbrane.disablenotification";

// One notification an object observes, and the method it is sent.
struct Observation {
    const char* method;
    const char* notification;
};
inline constexpr Observation kEnable{"enableNotification:", kEnableNotification};
inline constexpr Observation kDisable{"disableNotification:", kDisableNotification};
inline constexpr Observation kStateChanged{"darkModeChanged:", kDarkModeChanged};

// Adds `observer` on the local centre for each of `observations`.
void observe(id observer, std::initializer_list<Observation> observations);

// Adds `observer` for each of `observations`, unless `guard` already says it
// listens (its `hasChangeListener`); then marks `guard`. The guard is usually
// the observer itself; a view can also stand guard for a part that observes
// in its place. Nothing happens for a missing guard or observer. Returns
// whether it registered.
bool registerOnce(id guard, id observer, std::initializer_list<Observation> observations);

// Whether the object already listens (its `hasChangeListener`).
inline bool listens(id object) { return send<bool>(object, sel<"hasChangeListener">()); }

// Notification listener: `enableNotification:` / `disableNotification:` on
// the enable and disable notifications. Does nothing when already registered.
// Asked at every layout pass, so the usual answer (already listening) is inline.
void registerNotificationListenerNow(id object);
inline void registerNotificationListener(id object) {
    if (object && !listens(object)) registerNotificationListenerNow(object);
}
// The same with the argumentless `enableNotification` / `disableNotification`.
void registerArgumentlessNotificationListener(id object);

// State listener: `darkModeChanged:` on the dark-mode-changed notification.
// Asked on every restyle, so the usual answer (already listening) is inline.
void registerStateListenerNow(id object);
inline void registerStateListener(id object) {
    if (object && !listens(object)) registerStateListenerNow(object);
}

}  // namespace listener

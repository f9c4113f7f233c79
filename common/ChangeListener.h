// The change-listener protocol: themed objects restyle themselves when dark
// mode switches, through local notifications that the dark-mode handlers post
// in each process. An object registers once (guarded by its generated
// `hasChangeListener`) and is never unregistered; the local centre holds it
// weakly.
#pragma once

#include "common/Runtime.h"

namespace listener {

inline constexpr const char* kDarkModeChanged = "com.harrowdel.umbrane.darkmodechanged";
inline constexpr const char* kEnableNotification = "com.harrowdel.umbrane.enablenotification";
inline constexpr const char* kDisableNotification = "com.harrowdel.umbrane.disablenotification";

// Notification listener: `enableNotification:` / `disableNotification:` on
// the enable and disable notifications. Does nothing when already registered.
void registerNotificationListener(id object);
// The same with the argumentless `enableNotification` / `disableNotification`.
void registerArgumentlessNotificationListener(id object);

// State listener: `darkModeChanged:` on the dark-mode-changed notification.
void registerStateListener(id object);

}  // namespace listener

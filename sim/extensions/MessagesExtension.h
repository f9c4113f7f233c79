// The Messages notification extension's own classes (its conversation
// behaviour and themes, the contact card, the app browser): present only in
// "com.apple.MobileSMS.MessagesNotificationExtension".
#pragma once

#include "sim/device/Process.h"
#include "sim/runtime/Runtime.h"

namespace sim {

class Device;

bool livesInMessagesExtension(const Device& device, const Identity& identity);
void installMessagesExtension(Runtime& rt);

}  // namespace sim

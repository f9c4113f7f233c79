// ChatKit, the Messages application's framework: the behaviour objects that
// hand out the application's theme (`CKUIBehaviorPhone`, `CKUIBehaviorPad`),
// the light and dark themes, and the views that draw in the theme's colours
// at every layout pass: the conversation list and its cells, the transcript
// with its balloons, the entry view, and the app strip under it
// (`CKBrowserSwitcherFooterView` with `CKBrowserPluginCell`s).
//
// The contact card the application shows is a `CNContactViewController`,
// declared here for processes that have no contacts framework of their own.
#pragma once

#include "sim/device/Process.h"
#include "sim/runtime/Runtime.h"

namespace sim {

class Device;

bool livesWithChatKit(const Device& device, const Identity& identity);  // Messages
void installChatKit(Runtime& rt);

namespace chatkit {
// The Messages application's identity ("com.apple.MobileSMS").
Identity messagesApp();
}  // namespace chatkit

}  // namespace sim

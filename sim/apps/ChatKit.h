// ChatKit, the framework of Messages and of the message compose service: the
// behaviour objects that hand out the application's theme
// (`CKUIBehaviorPhone`, `CKUIBehaviorPad`),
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

// Messages, and the message compose service other applications show.
bool livesWithChatKit(const Device& device, const Identity& identity);
void installChatKit(Runtime& rt);
// The dark theme `CKUIThemeDark`, a framework of its own so that a Messages
// process can be started without it.
bool livesWithChatKitDarkTheme(const Device& device, const Identity& identity);
void installChatKitDarkTheme(Runtime& rt);

namespace chatkit {
// The Messages application's identity ("com.apple.MobileSMS").
Identity messagesApp();
// Messages whose ChatKit has no dark theme class (its name says so).
inline constexpr char kWithoutDarkTheme[] = "Messages without a dark theme";
Identity messagesAppWithoutDarkTheme();
}  // namespace chatkit

}  // namespace sim

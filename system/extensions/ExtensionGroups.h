// The groups of the small system processes that draw on SpringBoard's
// behalf: today widgets, authentication and sharing services, the Messages
// notification extension and the share sheet.
#pragma once

#include "common/Hooks.h"

namespace umbranexi::extensions {

void installWeatherWidgetGroup(hooks::Group& group);      // 1
void installAuthenticationGroup(hooks::Group& group);     // 2
void installSharingServiceGroup(hooks::Group& group);     // 3
void installMessagesExtensionGroup(hooks::Group& group);  // 4
void installShareSheetGroup(hooks::Group& group);         // 5
void installRemindersWidgetGroup(hooks::Group& group);    // 6
void installStocksWidgetGroup(hooks::Group& group);       // 7

}  // namespace umbranexi::extensions

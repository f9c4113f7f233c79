#include "system/extensions/ExtensionGroups.h"

namespace umbranexi::extensions {

// Weather widget: `UIImageView` and `UIViewController`.
void installWeatherWidgetGroup(hooks::Group&) {}

// CoreAuthUI: `UIVisualEffectView`, `_UIBackdropView`, `UILabel`.
void installAuthenticationGroup(hooks::Group&) {}

// Sharing service: `UIView`.
void installSharingServiceGroup(hooks::Group&) {}

// Messages notification extension: the CK behaviour and browser classes.
void installMessagesExtensionGroup(hooks::Group&) {}

// Share sheet: table cells, views, backdrops, labels and text views.
void installShareSheetGroup(hooks::Group&) {}

// Reminders widget: `UIView`.
void installRemindersWidgetGroup(hooks::Group&) {}

// Stocks widget: `UIButton`, `UIImageView`, `UIViewController`.
void installStocksWidgetGroup(hooks::Group&) {}

}  // namespace umbranexi::extensions

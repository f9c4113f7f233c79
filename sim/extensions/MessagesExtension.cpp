/*
 * Declares the Messages notification extension's private classes and gives CKUIBehavior a `theme`
 * method that returns a new autoreleased light theme. livesInMessagesExtension selects the process
 * these belong to by an exact match on the bundle identifier.
 */
#include "sim/extensions/MessagesExtension.h"

#include "sim/uikit/PrivateClasses.h"
#include "sim/uikit/Support.h"

namespace sim {

namespace {

// Each pair is a class and its superclass; base classes are listed before their subclasses.
const PrivateClass kClasses[] = {
    {"CKUITheme", "NSObject"},
    {"CKUIThemeLight", "CKUITheme"},
    {"CKUIThemeDark", "CKUITheme"},
    {"CKUIBehavior", "NSObject"},
    {"CKUIBehaviorPhone", "CKUIBehavior"},
    {"CKUIBehaviorPad", "CKUIBehavior"},
    {"CNContactViewController", "UIViewController"},
    {"CKBrowserSwitcherFooterView", "UIView"},
    {"CKBrowserPluginCell", "UIView"},
};

// The conversation's own look: a fresh light theme.
id behaviorTheme(id, SEL) { return host::autorelease(allocInit("CKUIThemeLight")); }

}  // namespace

bool livesInMessagesExtension(const Device&, const Identity& identity) {
    // An identity with no bundle identifier compares unequal to the string, so it never matches.
    return identity.bundleIdentifier == "com.apple.MobileSMS.MessagesNotificationExtension";
}

void installMessagesExtension(Runtime& rt) {
    declare(rt, kClasses);
    rt.addMethod(rt.lookUp("CKUIBehavior"), sel("theme"), reinterpret_cast<IMP>(&behaviorTheme),
                 encoding::ofFunction(&behaviorTheme));
}

}  // namespace sim

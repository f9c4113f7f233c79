/*
 * Registers the three keyboard view classes as bare UIView subclasses through declare, with no
 * methods of their own.
 */
#include "sim/uikit/Keyboard.h"

#include "sim/uikit/PrivateClasses.h"

namespace sim {

namespace {

const PrivateClass kKeyboardClasses[] = {
    {"UIKeyboard", "UIView"},
    {"UIBKeyplaneView", "UIView"},
    {"UIKBKeyView", "UIView"},
};

}  // namespace

void installKeyboardViews(Runtime& rt) { declare(rt, kKeyboardClasses); }

}  // namespace sim

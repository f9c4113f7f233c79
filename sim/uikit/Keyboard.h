// The keyboard's views as an application hosts them: the keyboard
// (`UIKeyboard`), its key plane (`UIBKeyplaneView`), which holds the keys,
// and the key view (`UIKBKeyView`) that shows the key being pressed above
// the plane. Keys are plain views with their letters.
#pragma once

#include "sim/runtime/ClassBuilder.h"

namespace sim {

void installKeyboardViews(Runtime& rt);

}  // namespace sim

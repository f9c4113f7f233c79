// Editable text: UITextField and UITextView, with the stored properties the
// theming touches (text, colours, keyboard appearance).
#pragma once

#include "sim/uikit/Control.h"
#include "sim/uikit/Table.h"

namespace sim {

struct TextFieldObject : ControlObject {
    Strong text, placeholder, textColor, font;
    long textAlignment = 0;
    long keyboardAppearance = 0;  // UIKeyboardAppearance: 0 default, 1 dark, 2 light
    long borderStyle = 0;
};

struct TextViewObject : ScrollViewObject {
    Strong text, textColor, font;
    long textAlignment = 0;
    long keyboardAppearance = 0;
    bool editable = true;
};

void installTextViews(Runtime& rt);

}  // namespace sim

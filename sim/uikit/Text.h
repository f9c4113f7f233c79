// Editable text: UITextField and UITextView, with the stored properties the
// theming touches (text, colours, keyboard appearance).
//
// A text field draws through views of its own, nested as on the device: a
// `_UITextFieldContentView` behind everything with the border style's
// rounded white ground, a `UITextFieldLabel` showing the text (or the
// placeholder in grey), and, while the field is being edited, a
// `UIFieldEditor` over the label. The field's own background colour is the
// application's to set and is drawn under the content view.
#pragma once

#include "sim/uikit/Control.h"
#include "sim/uikit/Table.h"

namespace sim {

// UITextBorderStyle.
enum TextBorderStyle : long { kBorderNone = 0, kBorderLine = 1, kBorderBezel = 2, kBorderRoundedRect = 3 };

struct TextFieldObject : ControlObject {
    Strong text, placeholder, textColor, font;
    long textAlignment = 0;
    long keyboardAppearance = 0;  // UIKeyboardAppearance: 0 default, 1 dark, 2 light
    long borderStyle = kBorderNone;
    Strong contentView;   // `_UITextFieldContentView`
    Strong displayLabel;  // `UITextFieldLabel`
    Strong fieldEditor;   // `UIFieldEditor`, while editing
};

struct TextViewObject : ScrollViewObject {
    Strong text, textColor, font;
    long textAlignment = 0;
    long keyboardAppearance = 0;
    bool editable = true;
};

void installTextViews(Runtime& rt);

}  // namespace sim

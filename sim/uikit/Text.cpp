#include "sim/uikit/Text.h"

#include "sim/uikit/Support.h"

namespace sim {

void installTextViews(Runtime& rt) {
    ClassBuilder<TextFieldObject>(rt, "UITextField", "UIControl")
        .property<&TextFieldObject::text>("text")
        .property<&TextFieldObject::placeholder>("placeholder")
        .property<&TextFieldObject::textColor>("textColor")
        .property<&TextFieldObject::font>("font")
        .property<&TextFieldObject::textAlignment>("textAlignment")
        .property<&TextFieldObject::keyboardAppearance>("keyboardAppearance")
        .property<&TextFieldObject::borderStyle>("borderStyle");

    ClassBuilder<TextViewObject>(rt, "UITextView", "UIScrollView")
        .property<&TextViewObject::text>("text")
        .property<&TextViewObject::textColor>("textColor")
        .property<&TextViewObject::font>("font")
        .property<&TextViewObject::textAlignment>("textAlignment")
        .property<&TextViewObject::keyboardAppearance>("keyboardAppearance")
        .property<&TextViewObject::editable>("editable")
        .readonly<&TextViewObject::editable>("isEditable");
}

}  // namespace sim

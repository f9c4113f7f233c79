/*
 * Implements UITextField and UITextView. A field keeps its state in TextFieldObject and draws
 * through subviews: a content view whose layer carries the border look, a label that shows the
 * text or the placeholder, and an editor view that exists only between becomeFirstResponder and
 * resignFirstResponder. Each setter that affects display stores its value and then calls showText
 * or drawBorder, so the subviews follow the latest properties. UITextView only stores its
 * properties, with black text and a 12-point font by default.
 */
#include "sim/uikit/Text.h"

#include "sim/uikit/Color.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/Support.h"

#include <algorithm>

namespace sim {

namespace {

TextFieldObject* F(id self) { return as<TextFieldObject>(self); }

// The content view's ground is drawn by the host itself, straight onto its
// layer, as the device draws its border images: no colour message is sent.
void drawBorder(id field) {
    auto* f = F(field);
    auto* layer = viewObject(f->contentView)->layerObject();
    if (!layer) return;
    // A rounded rect gets a white ground, a 0.5 grey border and radius 5; line and bezel both get
    // a 1-point grey border with no ground; none clears all four.
    bool rounded = f->borderStyle == kBorderRoundedRect, line = f->borderStyle == kBorderLine || f->borderStyle == kBorderBezel;
    layer->backgroundColor = rounded ? Strong(makeCGColor({1, 1, 1, 1})) : Strong();
    layer->borderColor = rounded || line ? Strong(makeCGColor({0.8, 0.8, 0.8, 1})) : Strong();
    layer->borderWidth = rounded ? 0.5 : line ? 1 : 0;
    layer->cornerRadius = rounded ? 5 : 0;
}

// The label shows the text in the text colour, or else the placeholder in
// the placeholder grey, through the label's own setters.
void showText(id field) {
    static SEL setText = sel("setText:"), setTextColor = sel("setTextColor:"), setFont = sel("setFont:"),
               setAlignment = sel("setTextAlignment:"), length = sel("length");
    auto* f = F(field);
    id label = f->displayLabel;
    // The text counts as empty when there is no text object or it has zero length; then the
    // placeholder is shown in grey instead of the text colour.
    bool empty = !f->text || send<unsigned long>(f->text.get(), length) == 0;
    send<void>(label, setText, empty ? f->placeholder.get() : f->text.get());
    id colour = empty ? makeColor({0.7, 0.7, 0.75, 1}) : f->textColor.get();
    send<void>(label, setTextColor, colour);
    // A null font leaves the label's own font as it was.
    if (f->font) send<void>(label, setFont, f->font.get());
    send<void>(label, setAlignment, f->textAlignment);
}

id initField(id self, SEL cmd, CGRect frame) {
    static SEL addSubview = sel("addSubview:");
    self = superSend<id>("UITextField", self, cmd, frame);
    if (!self) return self;
    auto* f = F(self);
    // Black text by default, set before showText so the first display uses it.
    f->textColor = send<id>(host::lookUpClass("UIColor"), sel("blackColor"));
    // The content view is added before the label, so the label draws above the border ground.
    f->contentView = Strong::adopt(allocInit("_UITextFieldContentView"));
    f->displayLabel = Strong::adopt(allocInit("UITextFieldLabel"));
    send<void>(self, addSubview, f->contentView.get());
    send<void>(self, addSubview, f->displayLabel.get());
    // Runs both display steps once, so a new field has its border and placeholder state before any
    // setter is called.
    drawBorder(self);
    showText(self);
    return self;
}

CGRect textRect(id self) {
    CGRect b = F(self)->bounds();
    // Inset 7 on each side whenever there is a border, with width clamped at 0: 100 wide gives x 7
    // and width 86, and 10 wide gives width 0.
    double inset = F(self)->borderStyle == kBorderNone ? 0 : 7;
    return {{b.origin.x + inset, b.origin.y}, {std::max(0.0, b.size.width - 2 * inset), b.size.height}};
}

void layoutField(id self, SEL cmd) {
    static SEL setFrame = sel("setFrame:");
    superSend<void>("UITextField", self, cmd);
    auto* f = F(self);
    send<void>(f->contentView.get(), setFrame, f->bounds());
    send<void>(f->displayLabel.get(), setFrame, textRect(self));
    // The editor gets the same rectangle as the label, so it covers the label while editing.
    send<void>(f->fieldEditor.get(), setFrame, textRect(self));
}

// One setter body serves text, placeholder, textColor and font: it stores the value, then
// refreshes the label.
template <Strong TextFieldObject::*Member>
void setShown(id self, SEL, id value) {
    F(self)->*Member = value;
    showText(self);
}
void setFieldAlignment(id self, SEL, long alignment) {
    F(self)->textAlignment = alignment;
    showText(self);
}
void setBorderStyle(id self, SEL, long style) {
    F(self)->borderStyle = style;
    drawBorder(self);
}

bool yes(id, SEL) { return true; }
// Being first responder and being editing both mean that an editor view exists.
bool isEditing(id self, SEL) { return F(self)->fieldEditor; }

// Editing puts a field editor over the label; ending it takes it away.
bool beginEditing(id self, SEL) {
    static SEL addSubview = sel("addSubview:"), setFrame = sel("setFrame:");
    auto* f = F(self);
    // A second becomeFirstResponder keeps the existing editor and still reports success.
    if (f->fieldEditor) return true;
    f->fieldEditor = Strong::adopt(allocInit("UIFieldEditor"));
    send<void>(self, addSubview, f->fieldEditor.get());
    send<void>(f->fieldEditor.get(), setFrame, textRect(self));
    return true;
}
bool endEditing(id self, SEL) {
    static SEL removeFromSuperview = sel("removeFromSuperview");
    // The editor is moved to a local Strong before the slot is cleared, so it stays alive through
    // its own removal; the method returns true even when the field was not editing.
    Strong editor = F(self)->fieldEditor;
    F(self)->fieldEditor = Strong();
    send<void>(editor.get(), removeFromSuperview);
    return true;
}

id initTextView(id self, SEL cmd, CGRect frame) {
    self = superSend<id>("UITextView", self, cmd, frame);
    if (!self) return self;
    // UITextView has no subviews of its own here; initialisation only sets the defaults.
    as<TextViewObject>(self)->textColor = send<id>(host::lookUpClass("UIColor"), sel("blackColor"));
    as<TextViewObject>(self)->font = makeFont(12);
    return self;
}

}  // namespace

// Helper classes first: UITextFieldLabel subclasses UILabel and UIFieldEditor subclasses
// UIScrollView, so those installers must already have run.
void installTextViews(Runtime& rt) {
    ClassBuilder<>(rt, "_UITextFieldContentView", "UIView");
    ClassBuilder<LabelObject>(rt, "UITextFieldLabel", "UILabel");
    ClassBuilder<ScrollViewObject>(rt, "UIFieldEditor", "UIScrollView");

    ClassBuilder<TextFieldObject>(rt, "UITextField", "UIControl")
        .method("initWithFrame:", &initField)
        .method("layoutSubviews", &layoutField)
        .readonly<&TextFieldObject::text>("text")
        .method("setText:", &setShown<&TextFieldObject::text>)
        .readonly<&TextFieldObject::placeholder>("placeholder")
        .method("setPlaceholder:", &setShown<&TextFieldObject::placeholder>)
        .readonly<&TextFieldObject::textColor>("textColor")
        .method("setTextColor:", &setShown<&TextFieldObject::textColor>)
        .readonly<&TextFieldObject::font>("font")
        .method("setFont:", &setShown<&TextFieldObject::font>)
        .readonly<&TextFieldObject::textAlignment>("textAlignment")
        .method("setTextAlignment:", &setFieldAlignment)
        .property<&TextFieldObject::keyboardAppearance>("keyboardAppearance")
        .readonly<&TextFieldObject::borderStyle>("borderStyle")
        .method("setBorderStyle:", &setBorderStyle)
        .method("canBecomeFirstResponder", &yes)
        .method("becomeFirstResponder", &beginEditing)
        .method("resignFirstResponder", &endEditing)
        .method("isFirstResponder", &isEditing)
        .method("isEditing", &isEditing)
        .ivar<&TextFieldObject::contentView>("_contentView")
        .ivar<&TextFieldObject::displayLabel>("_displayLabel")
        .ivar<&TextFieldObject::fieldEditor>("_fieldEditor");

    ClassBuilder<TextViewObject>(rt, "UITextView", "UIScrollView")
        .method("initWithFrame:", &initTextView)
        .property<&TextViewObject::text>("text")
        .property<&TextViewObject::textColor>("textColor")
        .property<&TextViewObject::font>("font")
        .property<&TextViewObject::textAlignment>("textAlignment")
        .property<&TextViewObject::keyboardAppearance>("keyboardAppearance")
        .property<&TextViewObject::editable>("editable")
        .readonly<&TextViewObject::editable>("isEditable");
}

}  // namespace sim

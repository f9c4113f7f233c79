/*
 * Implements UIFont as a point size with a bold flag, and UILabel as a view with text, colours and
 * a font. Every font factory here goes through makeFont, which looks up UIFont when it is called.
 * Labels measure text with a fixed width-per-glyph estimate, not with real font metrics.
 */
#include "sim/uikit/Label.h"

#include "sim/runtime/ProcessContext.h"
#include "sim/uikit/Color.h"
#include "sim/uikit/Support.h"

#include <algorithm>

namespace sim {

// Gives 17 points when no font is set, matching the font a label gets at init.
double LabelObject::fontSize() const { return font ? as<FontObject>(font.get())->pointSize : 17; }

namespace {

LabelObject* Lb(id self) { return as<LabelObject>(self); }
FontObject* Fn(id self) { return as<FontObject>(self); }

id systemFont(id, SEL, double size) { return makeFont(size); }
id boldSystemFont(id, SEL, double size) { return makeFont(size, true); }
id withSize(id self, SEL, double size) { return makeFont(size, Fn(self)->bold); }

id initLabel(id self, SEL cmd, CGRect frame) {
    // The superclass initWithFrame: runs first; the label then starts with black text, a 17-point
    // regular font and touches disabled.
    self = superSend<id>("UILabel", self, cmd, frame);
    if (!self) return self;
    auto* l = Lb(self);
    l->textColor = send<id>(host::lookUpClass("UIColor"), sel("blackColor"));
    l->font = makeFont(17);
    l->userInteractionEnabled = false;
    return self;
}

// Setting nil restores a 17-point regular font instead of clearing the font.
void setFont(id self, SEL, id font) { Lb(self)->font = font ? Strong(font) : Strong(makeFont(17)); }

// A rough measure: an average glyph is a little over half the point size wide.
CGSize labelSizeThatFits(id self, SEL, CGSize) {
    auto* l = Lb(self);
    double size = l->fontSize();
    // The size argument is not read: "Hello" at 17 points measures 5 * 17 * 0.55 = 46.75 wide and
    // 17 * 1.2 = 20.4 tall, and with no text the height is 0.
    double width = static_cast<double>(stringOf(l->text).size()) * size * 0.55;
    return {width, l->text ? size * 1.2 : 0};
}

}  // namespace

id makeFont(double pointSize, bool bold) {
    Runtime& rt = sim::currentContext().runtime();
    auto* font = static_cast<FontObject*>(rt.instantiate(rt.lookUp("UIFont")));
    font->pointSize = pointSize;
    font->bold = bold;
    return host::autorelease(font);
}

void installLabels(Runtime& rt) {
    ClassBuilder<FontObject>(rt, "UIFont", "NSObject")
        .classMethod("systemFontOfSize:", &systemFont)
        .classMethod("boldSystemFontOfSize:", &boldSystemFont)
        .method("fontWithSize:", &withSize)
        .readonly<&FontObject::pointSize>("pointSize");

    ClassBuilder<LabelObject>(rt, "UILabel", "UIView")
        .method("initWithFrame:", &initLabel)
        .property<&LabelObject::text>("text")
        .property<&LabelObject::textColor>("textColor")
        .property<&LabelObject::highlightedTextColor>("highlightedTextColor")
        .readonly<&LabelObject::font>("font")
        .method("setFont:", &setFont)
        .property<&LabelObject::textAlignment>("textAlignment")
        .property<&LabelObject::numberOfLines>("numberOfLines")
        .property<&LabelObject::highlighted>("highlighted")
        .readonly<&LabelObject::highlighted>("isHighlighted")
        .property<&LabelObject::enabled>("enabled")
        .readonly<&LabelObject::enabled>("isEnabled")
        .method("sizeThatFits:", &labelSizeThatFits);
}

}  // namespace sim

/*
 * Records what views draw instead of rasterising it. A thread-local stack holds the current
 * contexts, and drawContent pushes a fresh one around a view's drawRect:. UIRectFill and the
 * NSString drawing methods append items in the context's current fill colour, which the colour
 * code sets. Text size is estimated from character count and font size, with no glyph data.
 */
#include "sim/uikit/Drawing.h"

#include "sim/foundation/Foundation.h"
#include "sim/uikit/Color.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/Support.h"
#include "sim/uikit/View.h"

#include <algorithm>

namespace sim {

namespace {

// Holds pointers only, so each context must outlive its pop; drawContent does this by keeping its
// context in its own frame.
thread_local std::vector<DrawingContext*> contexts;

// A string's size in a font, as the host measures without glyphs: an
// average advance per character and one line's height.
CGSize measure(const std::string& text, double fontSize, double widthLimit) {
    std::size_t characters = 0;
    // Counts UTF-8 code points by skipping continuation bytes (top bits 10), so a two-byte "é"
    // counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;
    // "Hello" at 12 points is 5 × 12 × 0.55 = 33 wide and 12 × 1.2 = 14.4 tall; a positive width
    // limit caps the width, and the height stays one line.
    double width = double(characters) * fontSize * 0.55;
    if (widthLimit > 0) width = std::min(width, widthLimit);
    return {width, fontSize * 1.2};
}

// Records a string at `box` in the current fill colour; returns its size.
CGSize drawString(id self, CGRect box, id font, long alignment) {
    auto* f = font ? as<FontObject>(font) : nullptr;
    double size = f ? f->pointSize : 12;
    std::string text = static_cast<NSStringObject*>(self)->value;
    CGSize drawn = measure(text, size, box.size.width);
    DrawingContext* context = currentDrawingContext();
    // The size is returned even when nothing is recorded, so measuring works outside a drawing
    // pass; empty text records nothing.
    if (!context || text.empty()) return drawn;
    DrawnItem item;
    item.kind = DrawnItem::Kind::Text;
    // A box height of zero, as the point forms pass, becomes one line's height.
    item.rect = {box.origin, {box.size.width, box.size.height > 0 ? box.size.height : drawn.height}};
    item.colour = context->fill;
    item.text = text;
    item.fontSize = size;
    item.bold = f && f->bold;
    item.alignment = alignment;
    context->items.push_back(std::move(item));
    return drawn;
}

CGSize drawAtPoint(id self, SEL, CGPoint point, id font) { return drawString(self, {point, {0, 0}}, font, 0); }
CGSize drawAtPointForWidth(id self, SEL, CGPoint point, double width, id font, long) {
    return drawString(self, {point, {width, 0}}, font, 0);
}
CGSize drawInRect(id self, SEL, CGRect rect, id font) { return drawString(self, rect, font, 0); }
CGSize drawInRectAligned(id self, SEL, CGRect rect, id font, long, long alignment) {
    return drawString(self, rect, font, alignment);
}
CGSize sizeWithFont(id self, SEL, id font) {
    return measure(static_cast<NSStringObject*>(self)->value, font ? as<FontObject>(font)->pointSize : 12, 0);
}

}  // namespace

void pushDrawingContext(DrawingContext& context) { contexts.push_back(&context); }
void popDrawingContext() {
    // Popping with no context pushed is ignored.
    if (!contexts.empty()) contexts.pop_back();
}
DrawingContext* currentDrawingContext() { return contexts.empty() ? nullptr : contexts.back(); }

void UIRectFill(CGRect rect) {
    if (DrawingContext* context = currentDrawingContext())
        context->items.push_back({DrawnItem::Kind::Fill, rect, context->fill, {}, 0, false, 0});
}

bool drawsItself(id view) {
    static SEL drawRect = sel("drawRect:");
    Class base = view ? view->isa->runtime->lookUp("UIView") : nullptr;
    // True only for UIView kinds whose class resolves drawRect: to a different implementation from
    // UIView's.
    return base && host::isKindOf(view, base) &&
           host::implementationLookup(host::classOf(view), drawRect) != host::implementationLookup(base, drawRect);
}

std::vector<DrawnItem> drawContent(id view) {
    static SEL drawRect = sel("drawRect:");
    if (!drawsItself(view)) return {};
    DrawingContext context;
    pushDrawingContext(context);
    send<void>(view, drawRect, viewObject(view)->bounds());
    popDrawingContext();
    // The context is popped before its items are moved out, so the stack never keeps a pointer to
    // this local.
    return std::move(context.items);
}

void installDrawing(Runtime& rt) {
    // UIKit's string drawing, added to Foundation's NSString.
    ClassBuilder<>(rt, "NSString", "NSObject")
        .method("drawAtPoint:withFont:", &drawAtPoint)
        .method("drawAtPoint:forWidth:withFont:lineBreakMode:", &drawAtPointForWidth)
        .method("drawInRect:withFont:", &drawInRect)
        .method("drawInRect:withFont:lineBreakMode:alignment:", &drawInRectAligned)
        .method("sizeWithFont:", &sizeWithFont);
}

}  // namespace sim

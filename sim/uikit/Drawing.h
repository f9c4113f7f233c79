// The current drawing context of a view's `drawRect:`: a fill colour that
// `-[UIColor setFill]` (and `set`) changes, and what the view drew while it
// was current, in order: rectangles filled with `UIRectFill` and strings
// drawn with NSString's `drawAtPoint:` / `drawInRect:` forms, each in the
// fill colour current at the time. The renderer makes a context current
// around each `drawRect:` it sends; outside one, drawing does nothing.
#pragma once

#include "common/Color.h"
#include "sim/runtime/ClassBuilder.h"

#include <string>
#include <vector>

namespace sim {

struct DrawnItem {
    enum class Kind { Fill, Text };
    Kind kind = Kind::Fill;
    // A fill's rectangle; a string's box: its origin, its width limit (0 for
    // none) and its height (one line for the point forms).
    CGRect rect{};
    color::RGBA colour{0, 0, 0, 1};
    std::string text;
    double fontSize = 12;
    bool bold = false;
    long alignment = 0;  // 0 left, 1 centre, 2 right
};

struct DrawingContext {
    color::RGBA fill{0, 0, 0, 1};  // the platform's starting fill: opaque black
    std::vector<DrawnItem> items;
};

// Makes `context` current on this thread until the matching pop; contexts nest.
void pushDrawingContext(DrawingContext& context);
void popDrawingContext();
// The current context, or none outside a drawing pass.
DrawingContext* currentDrawingContext();

// Fills `rect` with the current fill colour.
void UIRectFill(CGRect rect);

// Sends `drawRect:` to `view` with its bounds inside a fresh context and
// returns what it drew; nothing for views that do not draw themselves.
std::vector<DrawnItem> drawContent(id view);
// Whether the view's class (or a replacement on it) implements `drawRect:`
// beyond UIView's empty one.
bool drawsItself(id view);

void installDrawing(Runtime& rt);

}  // namespace sim

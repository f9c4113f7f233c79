// The label styling recipes the system library shares between notifications,
// widgets, the dock and alerts: vibrant dark or light filters on the target's
// layer with white or black text, plain white text, or colour inversion.
#pragma once

#include "common/Runtime.h"

namespace umbranexi::styling {

enum class Text { Apply, Leave };

// One "vibrantDark" filter (white 1.0 at alpha 0.6, white 0 at alpha 0,
// reversed) and white text.
void darkVibrant(id target, Text text = Text::Apply);
// One "vibrantLight" filter (white 0 at alpha 0.6, white 0 at alpha 0,
// reversed) and black text.
void lightVibrant(id target, Text text = Text::Apply);
// Filters cleared and white text.
void plainWhite(id target);
// One "colorInvert" filter; the text is left alone.
void inverted(id target);

// Clears the target's layer filters.
void clearFilters(id target);
// Sets the target's text colour (a label's `setTextColor:`).
void setText(id target, id colour);
// A layer filter of the host's type, e.g. "vibrantDark".
id makeFilter(const char* type);
// Whether `filter` is one of the vibrant filters this process's labels
// share, which must not be changed in place.
bool isSharedLook(id filter);

}  // namespace umbranexi::styling

// UIFont (a point size and a weight) and UILabel (text, colours, font,
// alignment and line count).
#pragma once

#include "sim/uikit/View.h"

namespace sim {

struct FontObject : Object {
    double pointSize = 17;
    bool bold = false;
};

struct LabelObject : ViewObject {
    Strong text;  // NSString
    Strong textColor;
    Strong highlightedTextColor;
    Strong font;  // UIFont, never none after init
    long textAlignment = 0;
    long numberOfLines = 1;
    bool highlighted = false;
    bool enabled = true;

    double fontSize() const;
};

// A new autoreleased font.
id makeFont(double pointSize, bool bold = false);

void installLabels(Runtime& rt);

}  // namespace sim

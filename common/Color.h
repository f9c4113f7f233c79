// Colours through the host's colour class (UIColor), by message sends only.
// Colours are immutable; the named colours are shared objects.
#pragma once

#include "common/Send.h"

namespace color {

struct RGBA {
    double r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const RGBA&, const RGBA&) = default;
};

id white(double level, double alpha);                   // colorWithWhite:alpha:
id rgba(double r, double g, double b, double a);        // colorWithRed:green:blue:alpha:
id clear();                                             // the shared clear colour
id black();                                             // the shared black colour
id whiteColor();                                        // the shared white colour
// Platform colour equality; none equals nothing, not even none.
bool equal(id a, id b);
double alpha(id colour);                                // 0 for none
RGBA components(id colour);                             // zeros for none
// Colour references (what layers take) and back.
id cgColor(id colour);
id fromCGColor(id reference);
id withAlpha(id colour, double alpha);

}  // namespace color

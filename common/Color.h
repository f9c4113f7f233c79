// Colours through the host's colour class (UIColor), by message sends only.
// Colours are immutable; the named colours are shared objects.
#pragma once

#include "common/Host.h"
#include "common/Send.h"

namespace color {

struct RGBA {
    double r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const RGBA&, const RGBA&) = default;
};

id white(double level, double alpha);                   // colorWithWhite:alpha:
id rgba(double r, double g, double b, double a);        // colorWithRed:green:blue:alpha:

namespace detail {
// The three shared colours, found once per process. Themed setters and layout
// rules make and compare them on every call, so a found one is read inline.
// They live as long as the process, so holding them needs no retain.
struct SharedColours : host::SlotBase {
    id clear = nullptr, black = nullptr, white = nullptr;
};
id fetchShared(id SharedColours::*member, const char* name);
[[gnu::always_inline]] inline id shared(id SharedColours::*member, const char* name) {
    id colour = host::processState<SharedColours>().*member;
    if (colour) [[likely]]
        return colour;
    return fetchShared(member, name);
}
}  // namespace detail

inline id clear() { return detail::shared(&detail::SharedColours::clear, "clearColor"); }
inline id black() { return detail::shared(&detail::SharedColours::black, "blackColor"); }
inline id whiteColor() { return detail::shared(&detail::SharedColours::white, "whiteColor"); }
// Platform colour equality; none equals nothing, not even none.
bool equal(id a, id b);
// Equal to the clear colour. Rules ask it of the same substitute on every
// call, so the last colour found not clear is remembered (colours are
// immutable; it is kept retained so no other colour can take its address).
bool isClear(id colour);
double alpha(id colour);                                // 0 for none
RGBA components(id colour);                             // zeros for none
// Colour references (what layers take) and back.
id cgColor(id colour);
id fromCGColor(id reference);
id withAlpha(id colour, double alpha);

// WCAG 2.x relative luminance of an sRGB colour (alpha ignored: the colour
// as the opaque pixel it is on screen), and the contrast ratio of two
// colours, 1 to 21, in either order.
double relativeLuminance(const RGBA& colour);
double contrastRatio(const RGBA& a, const RGBA& b);
// `colour` with `amount` added to each of red, green and blue (each at most 1).
RGBA lifted(const RGBA& colour, double amount);
// The smallest amount (in 1/256 steps) that, added so, makes `text` read at
// least `ratio` on `ground`: 0 when it already does, or when the ground is
// not darker than the text (lifting would only make it worse).
double liftToRead(const RGBA& text, const RGBA& ground, double ratio);

}  // namespace color

#include "common/Color.h"

#include "common/Host.h"

namespace color {

namespace {
// Colours are made and compared in every themed setter: the colour class and
// the three shared colours are found once per process. The shared colours live
// as long as the process, so holding them needs no retain.
Class uiColor() { return host::classNamed<"UIColor">(); }
struct SharedColours : host::SlotBase {
    id clear = nullptr, black = nullptr, white = nullptr;
};
id shared(id SharedColours::*member, const char* name) {
    id& colour = host::processState<SharedColours>().*member;
    if (!colour) colour = send<id>(uiColor(), sel(name));
    return colour;
}
}  // namespace

// Colours are compared and made in every themed setter: selectors are interned once.
id white(double level, double a) {
    static SEL s = sel("colorWithWhite:alpha:");
    return send<id>(uiColor(), s, level, a);
}
id rgba(double r, double g, double b, double a) {
    static SEL s = sel("colorWithRed:green:blue:alpha:");
    return send<id>(uiColor(), s, r, g, b, a);
}
id clear() { return shared(&SharedColours::clear, "clearColor"); }
id black() { return shared(&SharedColours::black, "blackColor"); }
id whiteColor() { return shared(&SharedColours::white, "whiteColor"); }

// A colour always equals itself: the shared colours compare without a message.
bool equal(id a, id b) {
    static SEL s = sel("isEqual:");
    return a && b && (a == b || send<bool>(a, s, b));
}

RGBA components(id colour) {
    RGBA c;
    static SEL s = sel("getRed:green:blue:alpha:");
    if (colour) send<bool>(colour, s, &c.r, &c.g, &c.b, &c.a);
    return c;
}

double alpha(id colour) { return components(colour).a; }
id cgColor(id colour) {
    static SEL s = sel("CGColor");
    return send<id>(colour, s);
}
id fromCGColor(id reference) {
    static SEL s = sel("colorWithCGColor:");
    return reference ? send<id>(uiColor(), s, reference) : nullptr;
}
id withAlpha(id colour, double a) {
    static SEL s = sel("colorWithAlphaComponent:");
    return send<id>(colour, s, a);
}

}  // namespace color

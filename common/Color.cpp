#include "common/Color.h"

namespace color {

namespace {
Class uiColor() { return host::lookUpClass("UIColor"); }
}  // namespace

id white(double level, double a) { return send<id>(uiColor(), sel("colorWithWhite:alpha:"), level, a); }
id rgba(double r, double g, double b, double a) {
    return send<id>(uiColor(), sel("colorWithRed:green:blue:alpha:"), r, g, b, a);
}
id clear() { return send<id>(uiColor(), sel("clearColor")); }
id black() { return send<id>(uiColor(), sel("blackColor")); }
id whiteColor() { return send<id>(uiColor(), sel("whiteColor")); }

bool equal(id a, id b) { return a && b && send<bool>(a, sel("isEqual:"), b); }

RGBA components(id colour) {
    RGBA c;
    if (colour) send<bool>(colour, sel("getRed:green:blue:alpha:"), &c.r, &c.g, &c.b, &c.a);
    return c;
}

double alpha(id colour) { return components(colour).a; }
id cgColor(id colour) { return send<id>(colour, sel("CGColor")); }
id fromCGColor(id reference) {
    return reference ? send<id>(uiColor(), sel("colorWithCGColor:"), reference) : nullptr;
}
id withAlpha(id colour, double a) { return send<id>(colour, sel("colorWithAlphaComponent:"), a); }

}  // namespace color

#include "common/Color.h"

#include "common/Host.h"

namespace color {

namespace {
// The process's colour class, found once per process: colours are made in
// every themed setter.
struct ColourClass : host::SlotBase {
    Class cls = nullptr;
};
Class uiColor() {
    Class& cls = host::processState<ColourClass>().cls;
    if (!cls) cls = host::lookUpClass("UIColor");
    return cls;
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
id clear() {
    static SEL s = sel("clearColor");
    return send<id>(uiColor(), s);
}
id black() {
    static SEL s = sel("blackColor");
    return send<id>(uiColor(), s);
}
id whiteColor() {
    static SEL s = sel("whiteColor");
    return send<id>(uiColor(), s);
}

bool equal(id a, id b) {
    static SEL s = sel("isEqual:");
    return a && b && send<bool>(a, s, b);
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

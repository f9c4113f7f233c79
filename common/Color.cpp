#include "common/Color.h"

#include "common/Host.h"

namespace color {

namespace {
// The process's colour class and its three shared colours, found once per
// process: colours are made and compared in every themed setter. The shared
// colours live as long as the process, so holding them needs no retain.
struct ColourClass : host::SlotBase {
    Class cls = nullptr;
    id clear = nullptr, black = nullptr, white = nullptr;
};
ColourClass& colours() {
    ColourClass& c = host::processState<ColourClass>();
    if (!c.cls) c.cls = host::lookUpClass("UIColor");
    return c;
}
Class uiColor() { return colours().cls; }
id shared(id ColourClass::*member, const char* name) {
    ColourClass& c = colours();
    id& colour = c.*member;
    if (!colour) colour = send<id>(c.cls, sel(name));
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
id clear() { return shared(&ColourClass::clear, "clearColor"); }
id black() { return shared(&ColourClass::black, "blackColor"); }
id whiteColor() { return shared(&ColourClass::white, "whiteColor"); }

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

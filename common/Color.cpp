/*
 * Makes, compares and measures colours through UIColor message sends. The clear, black and white
 * colours and the last colour found not clear are kept in per-process state, so themed setters
 * skip repeated sends. The luminance, contrast and lift functions work on plain RGBA values and
 * need no host.
 */
#include "common/Color.h"

#include "common/Host.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace color {

namespace {
// Colours are made and compared in every themed setter: the colour class is
// found once per process.
Class uiColor() { return host::classNamed<"UIColor">(); }
}  // namespace

id detail::fetchShared(id SharedColours::*member, const char* name) {
    id& colour = host::processState<SharedColours>().*member;
    // Looked up on first use and kept in the process slot, so later calls through shared are read
    // inline.
    if (!colour) colour = send<id>(uiColor(), sel(name));
    return colour;
}

// Colours are compared and made in every themed setter: selectors are interned once.
id white(double level, double a) {
    static SEL s = sel("colorWithWhite:alpha:");
    return send<id>(uiColor(), s, level, a);
}
id rgba(double r, double g, double b, double a) {
    static SEL s = sel("colorWithRed:green:blue:alpha:");
    return send<id>(uiColor(), s, r, g, b, a);
}

// A colour always equals itself: the shared colours compare without a message.
bool equal(id a, id b) {
    static SEL s = sel("isEqual:");
    // Same pointer answers without a send; a none on either side is never equal.
    return a && b && (a == b || send<bool>(a, s, b));
}

bool isClear(id colour) {
    struct ClearTest : host::SlotBase {
        id notClear = nullptr;
        ~ClearTest() override { host::release(notClear); }
    };
    if (!colour) return false;
    ClearTest& memo = host::processState<ClearTest>();
    // A repeat of the last colour found not clear returns false without comparing.
    if (colour == memo.notClear) return false;
    id c = clear();
    if (colour == c) return true;
    if (equal(colour, c)) return true;
    host::retain(colour);
    // The new colour is retained before the old one is released, so the memo always holds a live
    // object.
    host::release(std::exchange(memo.notClear, colour));
    return false;
}

RGBA components(id colour) {
    RGBA c;
    static SEL s = sel("getRed:green:blue:alpha:");
    // With no colour no message is sent and the zeros of c are returned.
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

namespace {
double linear(double channel) {
    channel = std::clamp(channel, 0.0, 1.0);
    // The sRGB transfer curve from encoded channel to linear light; channels are clamped to 0..1
    // first.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
}  // namespace

double relativeLuminance(const RGBA& c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrastRatio(const RGBA& a, const RGBA& b) {
    double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The lighter luminance always goes on top: white against black gives (1 + 0.05) / (0 + 0.05)
    // = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

RGBA lifted(const RGBA& c, double amount) {
    return {std::min(1.0, c.r + amount), std::min(1.0, c.g + amount), std::min(1.0, c.b + amount), c.a};
}

double liftToRead(const RGBA& text, const RGBA& ground, double ratio) {
    // Lifting helps only text lighter than its ground; darker text or text already at the ratio
    // needs nothing.
    if (relativeLuminance(text) <= relativeLuminance(ground) || contrastRatio(text, ground) >= ratio) return 0;
    double low = 0, high = 1;
    // Contrast rises as the text is lifted, so bisection works: after 12 halvings high is within
    // 1/4096 of the least lift that reaches the ratio.
    for (int step = 0; step < 12; ++step) {
        double middle = (low + high) / 2;
        (contrastRatio(lifted(text, middle), ground) >= ratio ? high : low) = middle;
    }
    // Rounding high up to the next 1/256 keeps the ratio met. When even white falls short, high
    // stays 1 and 1 is returned.
    return std::ceil(high * 256) / 256;
}

}  // namespace color

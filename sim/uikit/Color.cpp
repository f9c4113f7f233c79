/*
 * Implements UIColor and CGColor as plain RGBA holders on the runtime. The class factories go
 * through makeColor and send no init message, while alloc plus the init methods write rgba in
 * place. A UIColor makes its CGColor lazily through its CGColor getter and then keeps that one
 * reference; rgbaOf reads either kind back. Each named colour's table index picks both its
 * selector and the per-process slot that caches its shared object. setFill routes a colour into
 * the current drawing context.
 */
#include "sim/uikit/Color.h"

#include "sim/runtime/ProcessContext.h"
#include "sim/uikit/Drawing.h"
#include "sim/uikit/Support.h"

#include <cstdio>
#include <array>
#include <functional>
#include <iterator>
#include <utility>

namespace sim {

namespace {

// One row of the named-colour table: the class-method selector it is registered under and the
// components it yields.
struct NamedColor {
    const char* selector;
    color::RGBA rgba;
};

// The host's named colours.
constexpr NamedColor kNamedColors[] = {
    {"blackColor", {0, 0, 0, 1}},
    {"whiteColor", {1, 1, 1, 1}},
    {"clearColor", {0, 0, 0, 0}},
    {"grayColor", {0.5, 0.5, 0.5, 1}},
    {"darkGrayColor", {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}},
    {"lightGrayColor", {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}},
    {"redColor", {1, 0, 0, 1}},
    {"greenColor", {0, 1, 0, 1}},
    {"blueColor", {0, 0, 1, 1}},
    {"cyanColor", {0, 1, 1, 1}},
    {"yellowColor", {1, 1, 0, 1}},
    {"magentaColor", {1, 0, 1, 1}},
    {"orangeColor", {1, 0.5, 0, 1}},
    {"purpleColor", {0.5, 0, 0.5, 1}},
    {"brownColor", {0.6, 0.4, 0.2, 1}},
    {"darkTextColor", {0, 0, 0, 1}},
    {"lightTextColor", {1, 1, 1, 0.6}},
    {"groupTableViewBackgroundColor", {239 / 255.0, 239 / 255.0, 244 / 255.0, 1}},
    {"systemBlueColor", {0, 122 / 255.0, 1, 1}},
    {"systemRedColor", {1, 59 / 255.0, 48 / 255.0, 1}},
    {"systemGreenColor", {76 / 255.0, 217 / 255.0, 100 / 255.0, 1}},
    {"systemOrangeColor", {1, 149 / 255.0, 0, 1}},
    {"systemYellowColor", {1, 204 / 255.0, 0, 1}},
    {"systemPinkColor", {1, 45 / 255.0, 85 / 255.0, 1}},
    {"systemGrayColor", {142 / 255.0, 142 / 255.0, 147 / 255.0, 1}},
};

// Sizes both the per-process slot array and the index sequence in installColors, so the two always
// match the table.
constexpr std::size_t kNamedColorCount = std::size(kNamedColors);

// The shared named colours of one process, made on first use.
struct NamedColors : host::SlotBase {
    // One slot per table row, at the same index; an empty slot means that colour has not yet been
    // asked for in this process.
    std::array<Strong, kNamedColorCount> shared;
};

bool isColor(id o) { return madeAs<ColorObject>(o); }
bool isCGColor(id o) { return madeAs<CGColorObject>(o); }

// Creates an instance of the named class in the current process's runtime without sending init;
// callers fill the fields directly.
template <class T>
T* instantiate(const char* className) {
    Runtime& rt = sim::currentContext().runtime();
    return static_cast<T*>(rt.instantiate(rt.lookUp(className)));
}

// Each component's hash is shifted by a different amount, so swapped channels such as red 1 green
// 0 and red 0 green 1 do not simply cancel out. Colours with equal rgba get equal hashes, as
// isEqual: needs.
NSUInteger hashOf(const color::RGBA& c) {
    std::hash<double> h;
    return h(c.r) ^ (h(c.g) << 1) ^ (h(c.b) << 2) ^ (h(c.a) << 3);
}

// --- UIColor ---------------------------------------------------------------

id colorWithWhite(id, SEL, double white, double alpha) { return makeColor({white, white, white, alpha}); }
id colorWithRGBA(id, SEL, double r, double g, double b, double a) { return makeColor({r, g, b, a}); }
id colorWithCGColor(id, SEL, id reference) { return reference ? makeColor(rgbaOf(reference)) : nullptr; }

// The pattern colour's rgba is mid grey, so anything that reads components without checking
// patternImage, such as rgbaOf or setFill, sees that grey.
id colorWithPatternImage(id, SEL, id image) {
    id colour = makeColor({0.5, 0.5, 0.5, 1});
    as<ColorObject>(colour)->patternImage = image;
    return colour;
}

// The class method of the named colour at index I.
template <std::size_t I>
id namedColor(id, SEL) {
    // The slot lives in process state, so each simulated process builds its own instance. The
    // first call creates it, and later calls return the same object, which the slot keeps, without
    // autoreleasing it.
    Strong& shared = host::processState<NamedColors>().shared[I];
    if (!shared) {
        auto* c = instantiate<ColorObject>("UIColor");
        c->rgba = kNamedColors[I].rgba;
        shared = Strong::adopt(c);
    }
    return shared;
}

// Expands to one classMethod call per table index; each namedColor<I> is a separate function, so
// its implementation knows its row without any argument.
template <std::size_t... I>
void addNamedColors(ClassBuilder<ColorObject>& color, std::index_sequence<I...>) {
    (color.classMethod(kNamedColors[I].selector, &namedColor<I>), ...);
}

id initWithWhite(id self, SEL, double white, double alpha) {
    as<ColorObject>(self)->rgba = {white, white, white, alpha};
    return self;
}
id initWithRGBA(id self, SEL, double r, double g, double b, double a) {
    as<ColorObject>(self)->rgba = {r, g, b, a};
    return self;
}

// A pattern colour answers false before touching any argument; otherwise each non-null pointer
// receives its component, so callers may pass null for channels they do not need.
bool getRGBA(id self, SEL, double* r, double* g, double* b, double* a) {
    if (as<ColorObject>(self)->patternImage) return false;
    const auto& c = as<ColorObject>(self)->rgba;
    if (r) *r = c.r;
    if (g) *g = c.g;
    if (b) *b = c.b;
    if (a) *a = c.a;
    return true;
}

// White is the luma of the components with weights 0.299, 0.587 and 0.114; pure red gives 0.299,
// and any grey gives back its own level.
bool getWhite(id self, SEL, double* white, double* alpha) {
    if (as<ColorObject>(self)->patternImage) return false;
    const auto& c = as<ColorObject>(self)->rgba;
    if (white) *white = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    if (alpha) *alpha = c.a;
    return true;
}

// Built from rgba on the first request and kept in cgColor, so repeated calls return the same
// CGColor object.
id cgColorOf(id self, SEL) {
    auto* c = as<ColorObject>(self);
    if (!c->cgColor) c->cgColor = makeCGColor(c->rgba);
    return c->cgColor;
}

// Only rgba is copied, so the new colour carries no pattern image.
id withAlphaComponent(id self, SEL, double alpha) {
    color::RGBA c = as<ColorObject>(self)->rgba;
    c.a = alpha;
    return makeColor(c);
}

// A CGColor with the same components is never equal here; two UIColors need identical components
// and the same pattern image object, or both none.
bool colorEquals(id self, SEL, id other) {
    if (self == other) return true;
    if (!isColor(other)) return false;
    auto *a = as<ColorObject>(self), *b = as<ColorObject>(other);
    return a->rgba == b->rgba && a->patternImage.get() == b->patternImage.get();
}

NSUInteger colorHash(id self, SEL) { return hashOf(as<ColorObject>(self)->rgba); }

// Colours are not changed after init, so a copy can be the same object retained.
id colorCopy(id self, SEL) { return host::retain(self); }

// Named by its colour space as the platform names it: a grey (equal red,
// green and blue) by its white level and alpha, any other colour by its
// components.
id colorDescription(id self, SEL) {
    const auto& c = as<ColorObject>(self)->rgba;
    char text[96];
    // Exact equality selects the grey form: {0.5, 0.5, 0.5, 1} gives "UIExtendedGrayColorSpace 0.5
    // 1", while {1, 0, 0, 1} gives the four-component sRGB form.
    if (c.r == c.g && c.g == c.b) std::snprintf(text, sizeof text, "UIExtendedGrayColorSpace %g %g", c.r, c.a);
    else std::snprintf(text, sizeof text, "UIExtendedSRGBColorSpace %g %g %g %g", c.r, c.g, c.b, c.a);
    return makeString(text);
}

// The fill colour of the current drawing context (strokes are not drawn, so
// a stroke colour has no effect); none outside a drawing pass.
void setFill(id self, SEL) {
    if (DrawingContext* context = currentDrawingContext()) context->fill = rgbaOf(self);
}
void setStroke(id, SEL) {}

// --- CGColor -----------------------------------------------------------------

bool referenceEquals(id self, SEL, id other) {
    // Equality is by components alone and only against another CGColor.
    return self == other || (isCGColor(other) && as<CGColorObject>(other)->rgba == as<CGColorObject>(self)->rgba);
}

NSUInteger referenceHash(id self, SEL) { return hashOf(as<CGColorObject>(self)->rgba); }
double referenceAlpha(id self, SEL) { return as<CGColorObject>(self)->rgba.a; }

}  // namespace

color::RGBA rgbaOf(id o) {
    if (isColor(o)) return as<ColorObject>(o)->rgba;
    if (isCGColor(o)) return as<CGColorObject>(o)->rgba;
    return {};
}

// Uses instantiate rather than alloc and init, so no init method runs; the result is autoreleased
// for the caller.
id makeColor(color::RGBA rgba) {
    auto* c = instantiate<ColorObject>("UIColor");
    c->rgba = rgba;
    return host::autorelease(c);
}

id makeCGColor(color::RGBA rgba) {
    auto* c = instantiate<CGColorObject>("CGColor");
    c->rgba = rgba;
    return host::autorelease(c);
}

void installColors(Runtime& rt) {
    ClassBuilder<CGColorObject>(rt, "CGColor", "NSObject")
        .method("isEqual:", &referenceEquals)
        .method("hash", &referenceHash)
        .method("alpha", &referenceAlpha);

    // "set" is registered to the same function as setFill, and the named colours are added after
    // the instance methods.
    ClassBuilder<ColorObject> color(rt, "UIColor", "NSObject");
    color.classMethod("colorWithWhite:alpha:", &colorWithWhite)
        .classMethod("colorWithRed:green:blue:alpha:", &colorWithRGBA)
        .classMethod("colorWithCGColor:", &colorWithCGColor)
        .classMethod("colorWithPatternImage:", &colorWithPatternImage)
        .method("initWithWhite:alpha:", &initWithWhite)
        .method("initWithRed:green:blue:alpha:", &initWithRGBA)
        .method("getRed:green:blue:alpha:", &getRGBA)
        .method("getWhite:alpha:", &getWhite)
        .method("CGColor", &cgColorOf)
        .method("colorWithAlphaComponent:", &withAlphaComponent)
        .method("isEqual:", &colorEquals)
        .method("hash", &colorHash)
        .method("copy", &colorCopy)
        .method("description", &colorDescription)
        .method("setFill", &setFill)
        .method("setStroke", &setStroke)
        .method("set", &setFill);
    // Registers one class method per named colour; redColor, for example, maps to namedColor<6>.
    addNamedColors(color, std::make_index_sequence<kNamedColorCount>{});
}

}  // namespace sim

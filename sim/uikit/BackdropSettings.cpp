/*
 * Implements the backdrop settings classes: a base object holding a BackdropValues record plus a
 * colour object, style subclasses that each add their own defaults over their superclass's, and a
 * combiner that blends two settings by a weight. settingsForStyle: maps a style number to a class,
 * builds it with its defaults and records the style. Every setDefaultValues runs its superclass's
 * first and then adjusts values, so each chain begins at the base reset. The combiner recomputes
 * its values and colour on each change to an input or the weighting, through blendBackdropValues.
 */
#include "sim/uikit/BackdropSettings.h"

#include "sim/runtime/ProcessContext.h"

#include <array>

namespace sim {

namespace {

using V = BackdropValues;

BackdropSettingsObject* S(id self) { return as<BackdropSettingsObject>(self); }
BackdropCombinerObject* C(id self) { return as<BackdropCombinerObject>(self); }

// Nil gives false, and the class is looked up in the object's own runtime; a combiner passes too,
// being a settings subclass.
bool isSettings(id object) {
    return object && host::isKindOf(object, object->isa->runtime->lookUp("_UIBackdropViewSettings"));
}
bool isCombiner(id object) {
    return object && host::isKindOf(object, object->isa->runtime->lookUp("_UIBackdropViewSettingsCombiner"));
}

// --- plain settings, one accessor pair a field -----------------------------------

template <auto F>
struct Field;
// Matches a pointer to a BackdropValues member and deduces its type T, so each field gets a getter
// and setter of exactly that type.
template <class T, T V::*F>
struct Field<F> {
    static T get(id self, SEL) { return S(self)->values.*F; }
    static void set(id self, SEL, T value) { S(self)->values.*F = value; }
};

// The getter goes under its own name and the setter under the name defaultSetterName derives from
// it.
template <auto F>
void field(ClassBuilder<BackdropSettingsObject>& b, const char* getter) {
    b.method(getter, &Field<F>::get);
    b.method(defaultSetterName(getter).c_str(), &Field<F>::set);
}

id colorTint(id self, SEL) { return S(self)->colorTint; }
// hasColorTint follows whether a colour was given, so blending can tell an absent tint from any
// real colour.
void setColorTint(id self, SEL, id colour) {
    auto* s = S(self);
    s->colorTint = colour;
    s->values.hasColorTint = colour != nullptr;
    s->values.colorTint = color::components(colour);
}

// --- creation --------------------------------------------------------------------

id initWithDefaultValues(id self, SEL) {
    // setDefaultValues is sent to self after init, so the receiver's own class chain of defaults
    // runs.
    static SEL init = sel("init"), setDefaults = sel("setDefaultValues");
    self = send<id>(self, init);
    send<void>(self, setDefaults);
    return self;
}

// What each style looks like: the class whose defaults it takes.
struct StyleClass {
    long style;
    const char* className;
};
// A style not listed falls back to the base class; several numbers share one look, e.g. 2 and 1001
// both use UltraDark.
constexpr std::array kStyles{
    StyleClass{0, "_UIBackdropViewSettingsLight"},         StyleClass{1, "_UIBackdropViewSettingsDark"},
    StyleClass{2, "_UIBackdropViewSettingsUltraDark"},     StyleClass{1001, "_UIBackdropViewSettingsUltraDark"},
    StyleClass{2010, "_UIBackdropViewSettingsLight"},      StyleClass{2030, "_UIBackdropViewSettingsDark"},
    StyleClass{2060, "_UIBackdropViewSettingsUltraDark"},
};

id settingsForStyle(id, SEL, long style) {
    const char* name = "_UIBackdropViewSettings";
    // The whole table is scanned; e.g. style 2030 picks Dark, and style 5 keeps the base class.
    for (const auto& s : kStyles)
        if (s.style == style) name = s.className;
    static SEL alloc = sel("alloc"), initDefaults = sel("initWithDefaultValues");
    id settings = send<id>(send<id>(host::lookUpClass(name), alloc), initDefaults);
    // Set after the defaults, because baseDefaults only keeps the style it finds, which is still 0
    // at that point.
    S(settings)->values.style = style;
    return host::autorelease(settings);
}

// --- defaults per class: the superclass's first, then the class's own --------------

template <class F>
void defaults(const char* ownClass, id self, F adjust) {
    static SEL setDefaults = sel("setDefaultValues");
    // Takes the superclass of the named class, not of self's class: for an instance of a subclass
    // of Light, self's superclass would be Light and this method would call itself forever.
    Class super = host::superclass(host::lookUpClass(ownClass));
    // Called through the implementation, since sending the message would dispatch back to self's
    // own override.
    if (IMP imp = host::implementationLookup(super, setDefaults)) callImp<void>(imp, self, setDefaults);
    adjust(S(self)->values);
}

void baseDefaults(id self, SEL) {
    auto* s = S(self);
    long style = s->values.style;
    // Resets every value but the style, and the colour object too, so running defaults again drops
    // a tint set earlier.
    s->values = V{};
    s->values.style = style;
    s->values.blurRadius = 20;
    s->values.saturationDeltaFactor = 1.8;
    s->colorTint = Strong();
}

void lightDefaults(id self, SEL) {
    // Starts from the base's blur 20 and saturation 1.8, then raises blur to 30 and adds the
    // grayscale layer at level 0.97, alpha 0.6.
    defaults("_UIBackdropViewSettingsLight", self, [](V& v) {
        v.blurRadius = 30;
        v.usesGrayscaleTintView = true;
        v.grayscaleTintLevel = 0.97;
        v.grayscaleTintAlpha = 0.6;
        v.lightenGrayscaleWithSourceOver = true;
    });
}

void darkDefaults(id self, SEL) {
    // Keeps the base's blur 20 and saturation 1.8 and adds only the grayscale layer.
    defaults("_UIBackdropViewSettingsDark", self, [](V& v) {
        v.usesGrayscaleTintView = true;
        v.grayscaleTintLevel = 0.11;
        v.grayscaleTintAlpha = 0.73;
    });
}

void ultraDarkDefaults(id self, SEL) {
    defaults("_UIBackdropViewSettingsUltraDark", self, [](V& v) {
        v.usesGrayscaleTintView = true;
        v.grayscaleTintLevel = 0;
        v.grayscaleTintAlpha = 0.6;
        v.usesDarkeningTintView = true;
        v.darkeningTintAlpha = 0.4;
        v.darkeningTintBrightness = 0.2;
    });
}

// No style number in kStyles maps to this class, so settingsForStyle: never returns it; it is
// reached only by creating the class directly.
void adaptiveLightenDefaults(id self, SEL) {
    defaults("_UIBackdropViewSettingsATVAdaptiveLighten", self, [](V& v) {
        v.blurRadius = 25;
        v.saturationDeltaFactor = 1.4;
        v.usesGrayscaleTintView = true;
        v.grayscaleTintLevel = 1.0;
        v.grayscaleTintAlpha = 0.25;
        v.lightenGrayscaleWithSourceOver = true;
    });
}

// --- the combiner --------------------------------------------------------------------

id inputA(id self, SEL) { return C(self)->inputSettingsA; }
id inputB(id self, SEL) { return C(self)->inputSettingsB; }
double weighting(id self, SEL) { return C(self)->weighting; }
// Each setter stores and then recomputes, so the blended values are current after every single
// change, in any order.
void setInputA(id self, SEL, id settings) {
    C(self)->inputSettingsA = settings;
    recomputeCombiner(self);
}
void setInputB(id self, SEL, id settings) {
    C(self)->inputSettingsB = settings;
    recomputeCombiner(self);
}
void setWeighting(id self, SEL, double w) {
    C(self)->weighting = w;
    recomputeCombiner(self);
}

// w = 0 gives a, w = 1 gives b; e.g. lerp(20, 30, 0.25) = 22.5.
double lerp(double a, double b, double w) { return a + (b - a) * w; }

// One tint layer: whether it is used, its alpha, and the levels it blends.
void blendLayer(bool V::*uses, double V::*alpha, std::initializer_list<double V::*> levels, const V& a, const V& b,
                double w, V& out) {
    // The layer is on when either side uses it; an unused side counts as alpha 0, so the layer
    // fades in or out, e.g. alpha 0.6 used only on a, at w = 0.5, gives 0.3.
    out.*uses = a.*uses || b.*uses;
    out.*alpha = lerp(a.*uses ? a.*alpha : 0, b.*uses ? b.*alpha : 0, w);
    for (double V::*level : levels) {
        // Levels blend only when both sides use the layer, e.g. gray level 0.11 and 0 at w = 0.5
        // give 0.055; otherwise the using side's level is kept whole, as the fading alpha already
        // hides the change.
        if (a.*uses && b.*uses) out.*level = lerp(a.*level, b.*level, w);
        else out.*level = a.*uses ? a.*level : b.*level;
    }
}

}  // namespace

BackdropValues blendBackdropValues(const BackdropValues& a, const BackdropValues& b, double w) {
    // Weights at or beyond the ends return that input whole, flags and colour included.
    if (w <= 0) return a;
    if (w >= 1) return b;
    // Fields not blended below (the style and flags such as lightenGrayscaleWithSourceOver) come
    // from the nearer input: a below 0.5, b from 0.5 up.
    V out = w < 0.5 ? a : b;
    // e.g. Light's blur 30 and Dark's 20 at w = 0.25 give 27.5.
    out.blurRadius = lerp(a.blurRadius, b.blurRadius, w);
    out.saturationDeltaFactor = lerp(a.saturationDeltaFactor, b.saturationDeltaFactor, w);
    blendLayer(&V::usesGrayscaleTintView, &V::grayscaleTintAlpha, {&V::grayscaleTintLevel}, a, b, w, out);
    blendLayer(&V::usesColorTintView, &V::colorTintAlpha, {&V::colorTintMaskAlpha}, a, b, w, out);
    blendLayer(&V::usesColorBurnTintView, &V::colorBurnTintAlpha, {&V::colorBurnTintLevel}, a, b, w, out);
    blendLayer(&V::usesDarkeningTintView, &V::darkeningTintAlpha,
               {&V::darkeningTintHue, &V::darkeningTintSaturation, &V::darkeningTintBrightness}, a, b, w, out);
    blendLayer(&V::usesColorOffset, &V::colorOffsetAlpha, {}, a, b, w, out);
    // With no tint on either side, the copied nearer input keeps its own colorTint and
    // hasColorTint.
    if (a.hasColorTint || b.hasColorTint) {
        // A side without a tint fades from the other side's colour at alpha 0.
        color::RGBA ca = a.hasColorTint ? a.colorTint : color::RGBA{b.colorTint.r, b.colorTint.g, b.colorTint.b, 0};
        color::RGBA cb = b.hasColorTint ? b.colorTint : color::RGBA{a.colorTint.r, a.colorTint.g, a.colorTint.b, 0};
        out.hasColorTint = true;
        // e.g. with only b tinted and w = 0.5, the result is b's colour at half of b's alpha.
        out.colorTint = {lerp(ca.r, cb.r, w), lerp(ca.g, cb.g, w), lerp(ca.b, cb.b, w), lerp(ca.a, cb.a, w)};
    }
    return out;
}

// Null for nil or any non-settings object, so callers can fall back to defaults.
const BackdropValues* backdropValues(id settings) { return isSettings(settings) ? &S(settings)->values : nullptr; }

void recomputeCombiner(id settings) {
    // A plain settings object is left untouched.
    if (!isCombiner(settings)) return;
    auto* c = C(settings);
    const V* a = backdropValues(c->inputSettingsA);
    const V* b = backdropValues(c->inputSettingsB);
    // A missing or non-settings input blends as a default-constructed record, so with only A set
    // the values move toward those defaults as the weighting grows.
    static const V none{};
    c->values = blendBackdropValues(a ? *a : none, b ? *b : none, c->weighting);
    const auto& v = c->values;
    // The colour object is rebuilt from the blended components, so colorTint answers match the
    // values; with no tint it is emptied.
    c->colorTint = v.hasColorTint ? Strong(color::rgba(v.colorTint.r, v.colorTint.g, v.colorTint.b, v.colorTint.a))
                                  : Strong();
}

void installBackdropSettings(Runtime& rt) {
    // Every field accessor is added to the base class, so each style subclass and the combiner
    // answer them from the same values record.
    ClassBuilder<BackdropSettingsObject> base(rt, "_UIBackdropViewSettings", "NSObject");
    base.classMethod("settingsForStyle:", &settingsForStyle)
        .method("initWithDefaultValues", &initWithDefaultValues)
        .method("setDefaultValues", &baseDefaults)
        .method("colorTint", &colorTint)
        .method("setColorTint:", &setColorTint);
    field<&V::style>(base, "style");
    field<&V::blurRadius>(base, "blurRadius");
    field<&V::saturationDeltaFactor>(base, "saturationDeltaFactor");
    field<&V::usesGrayscaleTintView>(base, "usesGrayscaleTintView");
    field<&V::grayscaleTintLevel>(base, "grayscaleTintLevel");
    field<&V::grayscaleTintAlpha>(base, "grayscaleTintAlpha");
    field<&V::lightenGrayscaleWithSourceOver>(base, "lightenGrayscaleWithSourceOver");
    field<&V::usesColorTintView>(base, "usesColorTintView");
    field<&V::colorTintAlpha>(base, "colorTintAlpha");
    field<&V::colorTintMaskAlpha>(base, "colorTintMaskAlpha");
    field<&V::usesColorBurnTintView>(base, "usesColorBurnTintView");
    field<&V::colorBurnTintLevel>(base, "colorBurnTintLevel");
    field<&V::colorBurnTintAlpha>(base, "colorBurnTintAlpha");
    field<&V::usesDarkeningTintView>(base, "usesDarkeningTintView");
    field<&V::darkeningTintHue>(base, "darkeningTintHue");
    field<&V::darkeningTintSaturation>(base, "darkeningTintSaturation");
    field<&V::darkeningTintBrightness>(base, "darkeningTintBrightness");
    field<&V::darkeningTintAlpha>(base, "darkeningTintAlpha");
    field<&V::usesColorOffset>(base, "usesColorOffset");
    field<&V::colorOffsetAlpha>(base, "colorOffsetAlpha");
    field<&V::appliesOutputSettingsAutomatically>(base, "appliesOutputSettingsAutomatically");

    // The subclasses only override setDefaultValues and must come after the base, their
    // superclass.
    ClassBuilder<>(rt, "_UIBackdropViewSettingsLight", "_UIBackdropViewSettings")
        .method("setDefaultValues", &lightDefaults);
    ClassBuilder<>(rt, "_UIBackdropViewSettingsDark", "_UIBackdropViewSettings")
        .method("setDefaultValues", &darkDefaults);
    ClassBuilder<>(rt, "_UIBackdropViewSettingsUltraDark", "_UIBackdropViewSettings")
        .method("setDefaultValues", &ultraDarkDefaults);
    ClassBuilder<>(rt, "_UIBackdropViewSettingsATVAdaptiveLighten", "_UIBackdropViewSettings")
        .method("setDefaultValues", &adaptiveLightenDefaults);

    // The combiner keeps the inherited field setters, but any value set through them is
    // overwritten at the next change to an input or the weighting.
    ClassBuilder<BackdropCombinerObject>(rt, "_UIBackdropViewSettingsCombiner", "_UIBackdropViewSettings")
        .method("inputSettingsA", &inputA)
        .method("setInputSettingsA:", &setInputA)
        .method("inputSettingsB", &inputB)
        .method("setInputSettingsB:", &setInputB)
        .method("weighting", &weighting)
        .method("setWeighting:", &setWeighting);
}

}  // namespace sim

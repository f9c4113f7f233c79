/*
 * Creates two backdrop settings subclasses of a host class and hooks their setDefaultValues. The
 * light class fixes its values, while the dark class takes them from the substitute blur values
 * through the profile key table. makeSettings later instantiates a class by name and returns
 * nothing when the runtime cannot find that name.
 */
#include "system/backdrops/BackdropSettingsClasses.h"

#include "common/Color.h"
#include "system/backdrops/BlurSource.h"

#include <string>

namespace umbranexi::backdrops {

namespace {

SEL setterFor(const char* key) {
    std::string name = std::string("set") + key + ":";
    // Turns a key into its setter: "blurRadius" becomes "setBlurRadius:". The key must start with
    // a lowercase ASCII letter, which is shifted to its capital.
    name[3] = static_cast<char>(name[3] - 'a' + 'A');
    return sel(name.c_str());
}

void setFlag(id settings, const char* key, bool value) { send<void>(settings, setterFor(key), value); }
// Both helpers go through the same send; the C++ type of the value decides whether a bool or a
// double is passed. The key must therefore name a property of that type.
void setNumber(id settings, const char* key, double value) { send<void>(settings, setterFor(key), value); }

void lightSetDefaultValues(id self, SEL cmd) {
    // The base class's defaults are set first, and every value below overrides them.
    hooks::previous<&lightSetDefaultValues>(self, cmd);
    setFlag(self, "usesColorBurnTintView", false);
    setFlag(self, "usesColorOffset", false);
    setFlag(self, "usesColorTintView", true);
    setFlag(self, "usesDarkeningTintView", false);
    setFlag(self, "lightenGrayscaleWithSourceOver", false);
    setFlag(self, "usesGrayscaleTintView", true);
    setNumber(self, "colorBurnTintAlpha", 0);
    setNumber(self, "colorBurnTintLevel", 0);
    setNumber(self, "colorOffsetAlpha", 0);
    setNumber(self, "colorBurnTintAlpha", 0);
    setNumber(self, "colorBurnTintLevel", 0);
    setNumber(self, "darkeningTintHue", 0.3);
    setNumber(self, "darkeningTintSaturation", 0.2);
    send<void>(self, sel("setColorTint:"), color::rgba(0.65, 0.65, 0.65, 0.3));
    setNumber(self, "colorTintAlpha", 1.0);
    setNumber(self, "colorTintMaskAlpha", 1.0);
    setNumber(self, "darkeningTintAlpha", 0.2);
    setNumber(self, "darkeningTintBrightness", 0.32);
    setNumber(self, "grayscaleTintAlpha", 0);
    setNumber(self, "grayscaleTintLevel", 0);
    setNumber(self, "saturationDeltaFactor", 1.5);
    setNumber(self, "blurRadius", 15);
}

void darkSetDefaultValues(id self, SEL cmd) {
    hooks::previous<&darkSetDefaultValues>(self, cmd);
    const profiles::BlurValues values = substituteBlurValues();
    for (const profiles::BlurKey& key : profiles::kBlurKeys) {
        // Each table entry names a key with a member pointer for a flag, a number, or both; a null
        // pointer is skipped.
        if (key.flag) setFlag(self, key.key, values.*key.flag);
        if (key.number) setNumber(self, key.key, values.*key.number);
    }
    // Set after the loop, so this tint wins over any colorTint the table sets.
    send<void>(self, sel("setColorTint:"), color::rgba(0, 0, 0, 0.1));
}

template <auto SetDefaultValues>
void createSettingsClass(hooks::Group& group, Class base, const char* name) {
    Class cls = host::createSubclass(base, name);
    // If the subclass cannot be created, nothing is hooked or registered.
    if (!cls) return;
    // The hook goes on the new class itself, so the base class keeps its own defaults.
    group.hook<SetDefaultValues>(cls, "setDefaultValues");
    host::registerClass(cls);
}

}  // namespace

void createSettingsClasses(hooks::Group& group) {
    Class base = host::lookUpClass("_UIBackdropViewSettingsATVAdaptiveLighten");
    // Without the base class, neither settings class is created.
    if (!base) return;
    createSettingsClass<&lightSetDefaultValues>(group, base, kLightSettingsClass);
    createSettingsClass<&darkSetDefaultValues>(group, base, kDarkSettingsClass);
}

id makeSettings(const char* className) {
    static SEL alloc = sel("alloc"), initWithDefaultValues = sel("initWithDefaultValues");
    Class cls = host::lookUpClass(className);
    if (!cls) return nullptr;
    // Returned autoreleased, so a caller that keeps the instance must retain it.
    return host::autorelease(send<id>(send<id>(cls, alloc), initWithDefaultValues));
}

}  // namespace umbranexi::backdrops

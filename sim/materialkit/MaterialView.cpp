#include "sim/materialkit/MaterialView.h"

#include "common/Color.h"
#include "sim/uikit/Support.h"

namespace sim {

namespace {

constexpr const char* kClass = "MTMaterialView";

MaterialViewObject* M(id self) { return as<MaterialViewObject>(self); }

// What a material's options stand for. Platters, list cells and the like are
// frosted (a light blur; Control Center modules a dark one). A platter's
// overlays are not frosted: they are a thin tint over the platter's own
// material, white for the header band and a faint light grey for the body.
// The header's tint is a subtle lift (a quarter white), as the platform
// draws it, not an opaque band.
struct Look {
    std::int64_t options;
    long style;           // the frosted backdrop's style, for frosted materials
    bool tintOnly;        // an overlay: no blur, only the tint below
    color::RGBA tint;
};
constexpr Look kLooks[] = {
    {kHeaderOverlayOptions, 0, true, {1, 1, 1, 0.25}},
    {kBodyOverlayOptions, 0, true, {0.95, 0.95, 0.95, 0.2}},
    {16, 1, false, {}},
};

Look lookFor(std::int64_t options) {
    for (const Look& look : kLooks)
        if (look.options == options) return look;
    return {options, 0, false, {}};
}

// The material's own backdrop: frosted by style, or the overlay's thin tint.
id makeBackdrop(std::int64_t options) {
    static SEL alloc = sel("alloc"), initStyle = sel("initWithStyle:"), initSettings = sel("initWithSettings:"),
               initDefaults = sel("initWithDefaultValues");
    Look look = lookFor(options);
    Class backdrop = host::lookUpClass("_UIBackdropView");
    if (!look.tintOnly) return send<id>(send<id>(backdrop, alloc), initStyle, look.style);
    Strong settings = Strong::adopt(send<id>(send<id>(host::lookUpClass("_UIBackdropViewSettings"), alloc), initDefaults));
    send<void>(settings.get(), sel("setBlurRadius:"), 0.0);
    send<void>(settings.get(), sel("setSaturationDeltaFactor:"), 1.0);
    send<void>(settings.get(), sel("setUsesColorTintView:"), true);
    send<void>(settings.get(), sel("setColorTint:"), color::rgba(look.tint.r, look.tint.g, look.tint.b, look.tint.a));
    send<void>(settings.get(), sel("setColorTintAlpha:"), 1.0);
    return send<id>(send<id>(backdrop, alloc), initSettings, settings.get());
}

id materialViewWithStyleOptions(id cls, SEL, unsigned long options) {
    static SEL alloc = sel("alloc"), init = sel("init"),
               configure = sel("_configureBackdropViewIfNecessaryWithWeighting:");
    id view = send<id>(send<id>(cls, alloc), init);
    M(view)->options = static_cast<std::int64_t>(options);
    send<void>(view, configure, 1.0);
    return host::autorelease(view);
}

// Makes the own backdrop on first use, behind everything, and gives it the
// weighting as its opacity.
void configureBackdrop(id self, SEL, double weighting) {
    static SEL insert = sel("insertSubview:atIndex:"), setAlpha = sel("setAlpha:");
    auto* m = M(self);
    m->weighting = weighting;
    if (!m->backdropView) {
        m->backdropView = Strong::adopt(makeBackdrop(m->options));
        assignFrame(m->backdropView, m->bounds());
        send<void>(self, insert, m->backdropView.get(), 0L);
    }
    send<void>(m->backdropView.get(), setAlpha, weighting);
}

double weighting(id self, SEL) { return M(self)->weighting; }
void setWeighting(id self, SEL, double w) {
    static SEL configure = sel("_configureBackdropViewIfNecessaryWithWeighting:");
    send<void>(self, configure, w);
}

void layoutSubviews(id self, SEL cmd) {
    superSend<void>(kClass, self, cmd);
    if (id backdrop = M(self)->backdropView) assignFrame(backdrop, M(self)->bounds());
}

}  // namespace

bool livesWithMaterialKit(const Device&, const Identity& identity) {
    return identity.bundleIdentifier == "com.apple.springboard" ||
           identity.extensionPoint == "com.apple.widget-extension";
}

void installMaterialKit(Runtime& rt) {
    ClassBuilder<MaterialViewObject>(rt, kClass, "UIView")
        .classMethod("materialViewWithStyleOptions:", &materialViewWithStyleOptions)
        .method("_configureBackdropViewIfNecessaryWithWeighting:", &configureBackdrop)
        .method("weighting", &weighting)
        .method("setWeighting:", &setWeighting)
        .method("layoutSubviews", &layoutSubviews)
        .ivar<&MaterialViewObject::backdropView>("_backdropView")
        .ivar<&MaterialViewObject::options>("_options");
}

}  // namespace sim

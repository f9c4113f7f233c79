/*
 * Registers the two configuration classes a visual effect hands to its effect view, plus a bare
 * UIVisualEffect base. Each class is made through a class factory that sends alloc and init to the
 * receiver, stores the given objects and returns the result autoreleased. Afterwards the stored
 * values are only exposed as read-only properties.
 */
#include "sim/uikit/VisualEffectConfig.h"

namespace sim {

namespace {

// Alloc and init go through the runtime, so a subclass receiver gets an instance of its own class;
// the cast then reads that instance as VibrantLayerConfigObject storage.
id layerWith(id cls, SEL, id vibrant, id tint, id filterType) {
    static SEL alloc = sel("alloc"), init = sel("init");
    id config = send<id>(send<id>(cls, alloc), init);
    auto* c = as<VibrantLayerConfigObject>(config);
    c->vibrantColor = vibrant;
    c->tintColor = tint;
    c->filterType = filterType;
    return host::autorelease(config);
}

id configWith(id cls, SEL, id content) {
    static SEL alloc = sel("alloc"), init = sel("init");
    id config = send<id>(send<id>(cls, alloc), init);
    as<VisualEffectConfigObject>(config)->contentConfig = content;
    return host::autorelease(config);
}

}  // namespace

void installVisualEffectConfigs(Runtime& rt) {
    // The base of every visual effect; an existing declaration is kept.
    ClassBuilder<>(rt, "UIVisualEffect", "NSObject");
    // No setters are registered, so from the runtime side these three fields are set only by the
    // factory.
    ClassBuilder<VibrantLayerConfigObject>(rt, "_UIVisualEffectVibrantLayerConfig", "NSObject")
        .classMethod("layerWithVibrantColor:tintColor:filterType:", &layerWith)
        .readonly<&VibrantLayerConfigObject::vibrantColor>("vibrantColor")
        .readonly<&VibrantLayerConfigObject::tintColor>("tintColor")
        .readonly<&VibrantLayerConfigObject::filterType>("filterType");
    ClassBuilder<VisualEffectConfigObject>(rt, "_UIVisualEffectConfig", "NSObject")
        .classMethod("configWithContentConfig:", &configWith)
        .readonly<&VisualEffectConfigObject::contentConfig>("contentConfig");
}

}  // namespace sim

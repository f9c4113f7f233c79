/*
 * Builds a visual effect class at run time. The class method allocates and initialises an
 * instance, the initialiser stores the style in an added `_style` ivar, and `effectConfig` reads
 * that ivar back to choose the colours and filter of its single vibrant layer.
 */
#include "system/backdrops/ControlCenterVisualEffect.h"

#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Hooks.h"
#include "common/Host.h"

namespace umbranexi::backdrops {

namespace {

id initWithStyle(id self, SEL, long style) {
    // Runs `init` from the class's superclass, looked up by name, so the call starts above this
    // class even when `self` is a subclass.
    self = hooks::callAs<id>(host::superclass(host::lookUpClass(kControlCenterEffectClass)), self, sel("init"));
    if (self) host::setIntegerIvar(self, "_style", style);
    return self;
}

id effectWithStyle(id cls, SEL, long style) {
    static SEL alloc = sel("alloc"), init = sel("initWithStyle:");
    // The alloc/init pair returns an object the caller would own; autoreleasing it hands back one
    // the caller does not own.
    return host::autorelease(send<id>(send<id>(cls, alloc), init, style));
}

id effectConfig(id self, SEL) {
    id vibrant = nullptr, tint = nullptr, filter = nullptr;
    // A missing `_style` ivar reads as style 0 and gets the dark vibrant look. Any other style
    // passes null colours and filter to the layer config.
    if (host::integerIvar(self, "_style").value_or(0) == 0) {
        vibrant = color::white(0.065, 1.0);
        tint = color::white(1.0, 0.1);
        filter = ns::string("vibrantDark");
    }
    id layer = send<id>(host::lookUpClass("_UIVisualEffectVibrantLayerConfig"),
                        sel("layerWithVibrantColor:tintColor:filterType:"), vibrant, tint, filter);
    return send<id>(host::lookUpClass("_UIVisualEffectConfig"), sel("configWithContentConfig:"), layer);
}

}  // namespace

void registerControlCenterVisualEffect() {
    Class base = host::lookUpClass("UIVisualEffect");
    if (!base) return;
    Class cls = host::createSubclass(base, kControlCenterEffectClass);
    if (!cls) return;
    // The ivar has to be added before `registerClass`, because the Objective-C runtime cannot add
    // ivars to a class once it is registered.
    host::addIvar(cls, "_style", "q");
    host::addMethod(host::metaclass(cls), sel("effectWithStyle:"), reinterpret_cast<IMP>(&effectWithStyle),
                    encoding::ofFunction(&effectWithStyle));
    host::addMethod(cls, sel("initWithStyle:"), reinterpret_cast<IMP>(&initWithStyle),
                    encoding::ofFunction(&initWithStyle));
    host::addMethod(cls, sel("effectConfig"), reinterpret_cast<IMP>(&effectConfig),
                    encoding::ofFunction(&effectConfig));
    host::registerClass(cls);
}

}  // namespace umbranexi::backdrops

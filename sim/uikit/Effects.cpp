#include "sim/uikit/Effects.h"

#include "sim/uikit/Support.h"

namespace sim {

namespace {

VisualEffectViewObject* E(id self) { return as<VisualEffectViewObject>(self); }

id newOf(id cls) {
    static SEL alloc = sel("alloc"), init = sel("init");
    return send<id>(send<id>(cls, alloc), init);
}

id blurWithStyle(id cls, SEL, long style) {
    id effect = newOf(cls);
    as<BlurEffectObject>(effect)->style = style;
    return host::autorelease(effect);
}

id vibrancyForBlur(id cls, SEL, id blur) {
    id effect = newOf(cls);
    as<VibrancyEffectObject>(effect)->blurEffect = blur;
    return host::autorelease(effect);
}

id effectCopy(id self, SEL) { return host::retain(self); }

// --- UIVisualEffectView --------------------------------------------------------

id initWithFrame(id self, SEL cmd, CGRect frame) {
    static SEL addSubview = sel("addSubview:"), initWithFrameSel = sel("initWithFrame:"), alloc = sel("alloc"),
               setAutoresizing = sel("setAutoresizingMask:");
    self = superSend<id>("UIVisualEffectView", self, cmd, frame);
    if (!self) return self;
    auto* v = E(self);
    v->contentView = Strong::adopt(send<id>(send<id>(host::lookUpClass("UIView"), alloc), initWithFrameSel, v->bounds()));
    send<void>(v->contentView.get(), setAutoresizing, 18ul);  // flexible width and height
    send<void>(self, addSubview, v->contentView.get());
    return self;
}

id initWithEffect(id self, SEL, id effect) {
    static SEL initWithFrameSel = sel("initWithFrame:"), setEffect = sel("setEffect:");
    self = send<id>(self, initWithFrameSel, CGRect{});
    send<void>(self, setEffect, effect);
    return self;
}

// The content view follows the effect view's size.
void layoutEffectView(id self, SEL cmd) {
    static SEL setFrame = sel("setFrame:");
    superSend<void>("UIVisualEffectView", self, cmd);
    send<void>(E(self)->contentView.get(), setFrame, E(self)->bounds());
}

}  // namespace

void installEffects(Runtime& rt) {
    ClassBuilder<>(rt, "UIVisualEffect", "NSObject").method("copy", &effectCopy);
    ClassBuilder<BlurEffectObject>(rt, "UIBlurEffect", "UIVisualEffect")
        .classMethod("effectWithStyle:", &blurWithStyle)
        .ivar<&BlurEffectObject::style>("_style");
    ClassBuilder<VibrancyEffectObject>(rt, "UIVibrancyEffect", "UIVisualEffect")
        .classMethod("effectForBlurEffect:", &vibrancyForBlur)
        .readonly<&VibrancyEffectObject::blurEffect>("blurEffect");

    ClassBuilder<VisualEffectViewObject>(rt, "UIVisualEffectView", "UIView")
        .method("initWithFrame:", &initWithFrame)
        .method("initWithEffect:", &initWithEffect)
        .property<&VisualEffectViewObject::effect>("effect")
        .readonly<&VisualEffectViewObject::contentView>("contentView")
        .method("layoutSubviews", &layoutEffectView)
        .ivar<&VisualEffectViewObject::contentView>("_contentView");
}

}  // namespace sim

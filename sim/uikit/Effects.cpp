/*
 * Implements the visual-effect classes and UIVisualEffectView. Effects are unchanging value
 * holders made by class factories. The view creates its content view in initWithFrame:. Given a
 * blur effect, it also adds a backdrop view and a tint view beneath the content view, whose radius
 * and colour follow the blur style. layoutSubviews keeps all three at the view's bounds.
 */
#include "sim/uikit/Effects.h"

#include "sim/uikit/Color.h"
#include "sim/uikit/Support.h"

namespace sim {

namespace {

VisualEffectViewObject* E(id self) { return as<VisualEffectViewObject>(self); }

// Sends alloc then init, so the effect classes' own initialisers run; the caller owns the result.
id newOf(id cls) {
    static SEL alloc = sel("alloc"), init = sel("init");
    return send<id>(send<id>(cls, alloc), init);
}

id blurWithStyle(id cls, SEL, long style) {
    // The style is written directly into the object after init.
    id effect = newOf(cls);
    as<BlurEffectObject>(effect)->style = style;
    return host::autorelease(effect);
}

id vibrancyForBlur(id cls, SEL, id blur) {
    id effect = newOf(cls);
    as<VibrancyEffectObject>(effect)->blurEffect = blur;
    return host::autorelease(effect);
}

// Effects are not changed after creation, so copy returns the same object retained.
id effectCopy(id self, SEL) { return host::retain(self); }

// --- UIVisualEffectView --------------------------------------------------------

id initWithFrame(id self, SEL cmd, CGRect frame) {
    static SEL addSubview = sel("addSubview:"), initWithFrameSel = sel("initWithFrame:"), alloc = sel("alloc"),
               setAutoresizing = sel("setAutoresizingMask:");
    self = superSend<id>("UIVisualEffectView", self, cmd, frame);
    if (!self) return self;
    auto* v = E(self);
    // The content view starts at the effect view's bounds.
    v->contentView = Strong::adopt(send<id>(send<id>(host::lookUpClass("UIView"), alloc), initWithFrameSel, v->bounds()));
    send<void>(v->contentView.get(), setAutoresizing, 18ul);  // flexible width and height
    send<void>(self, addSubview, v->contentView.get());
    return self;
}

id initWithEffect(id self, SEL, id effect) {
    static SEL initWithFrameSel = sel("initWithFrame:"), setEffect = sel("setEffect:");
    // Runs initWithFrame: with a zero frame before applying the effect, so the content view
    // already exists when setEffect: inserts the blur views below it.
    self = send<id>(self, initWithFrameSel, CGRect{});
    send<void>(self, setEffect, effect);
    return self;
}

// A blur effect puts a backdrop and a tint view under the content view and
// tints them for its style; any other effect (or none) takes them away.
void setEffect(id self, SEL, id effect) {
    static SEL removeFromSuperview = sel("removeFromSuperview"), insertSubview = sel("insertSubview:atIndex:"),
               setBackgroundColor = sel("setBackgroundColor:");
    auto* v = E(self);
    v->effect = effect;
    Class blur = host::lookUpClass("UIBlurEffect");
    // Anything that is not a UIBlurEffect, including a vibrancy effect, removes and releases both
    // blur views, though the effect itself is still stored.
    if (!effect || !blur || !host::isKindOf(effect, blur)) {
        send<void>(v->backdropView.get(), removeFromSuperview);
        send<void>(v->tintView.get(), removeFromSuperview);
        v->backdropView = Strong();
        v->tintView = Strong();
        return;
    }
    // The two views are created once and reused when the blur style later changes.
    if (!v->backdropView) {
        v->backdropView = Strong::adopt(allocInit("_UIVisualEffectBackdropView"));
        v->tintView = Strong::adopt(allocInit("_UIVisualEffectSubview"));
        // Indexes 0 and 1 put the backdrop and the tint beneath the content view, which init added
        // first.
        send<void>(self, insertSubview, v->backdropView.get(), 0L);
        send<void>(self, insertSubview, v->tintView.get(), 1L);
        assignFrame(v->backdropView, v->bounds());
        assignFrame(v->tintView, v->bounds());
    }
    long style = static_cast<long>(as<BlurEffectObject>(effect)->style);
    // Extra dark blurs with radius 30; every other style uses 20.
    as<VisualEffectBackdropObject>(v->backdropView.get())->blurRadius = style == kBlurExtraDark ? 30 : 20;
    send<void>(v->tintView.get(), setBackgroundColor, makeColor(blurTint(style)));
}

// The content view and the effect's own views follow the effect view's size.
void layoutEffectView(id self, SEL cmd) {
    static SEL setFrame = sel("setFrame:");
    superSend<void>("UIVisualEffectView", self, cmd);
    auto* v = E(self);
    // Resizes the blur views and the content view together, whether or not a blur is present.
    for (id inner : {v->backdropView.get(), v->tintView.get(), v->contentView.get()}) send<void>(inner, setFrame, v->bounds());
}

}  // namespace

// Extra light and prominent share one near-white tint; any style not listed gets translucent
// white.
color::RGBA blurTint(long style) {
    switch (style) {
        case kBlurExtraLight:
        case kBlurProminent: return {0.97, 0.97, 0.97, 0.78};
        case kBlurDark: return {0.11, 0.11, 0.11, 0.73};
        case kBlurExtraDark: return {0.06, 0.06, 0.06, 0.9};
        default: return {1, 1, 1, 0.45};
    }
}

// The backdrop and subview classes are registered here so allocInit can find them when setEffect:
// first needs them.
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
        .readonly<&VisualEffectViewObject::effect>("effect")
        .method("setEffect:", &setEffect)
        .readonly<&VisualEffectViewObject::contentView>("contentView")
        .method("layoutSubviews", &layoutEffectView)
        .ivar<&VisualEffectViewObject::contentView>("_contentView")
        .ivar<&VisualEffectViewObject::backdropView>("_backdropView");
    ClassBuilder<VisualEffectBackdropObject>(rt, "_UIVisualEffectBackdropView", "UIView");
    ClassBuilder<>(rt, "_UIVisualEffectSubview", "UIView");
}

}  // namespace sim

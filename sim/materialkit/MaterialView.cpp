#include "sim/materialkit/MaterialView.h"

#include "sim/uikit/Support.h"

namespace sim {

namespace {

constexpr const char* kClass = "MTMaterialView";

MaterialViewObject* M(id self) { return as<MaterialViewObject>(self); }

// The backdrop style a material's options stand for: Control Center modules
// are dark, every other material is light.
long styleForOptions(std::int64_t options) { return options == 16 ? 1 : 0; }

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
    static SEL alloc = sel("alloc"), initStyle = sel("initWithStyle:"), insert = sel("insertSubview:atIndex:"),
               setAlpha = sel("setAlpha:");
    auto* m = M(self);
    m->weighting = weighting;
    if (!m->backdropView) {
        m->backdropView = Strong::adopt(
            send<id>(send<id>(host::lookUpClass("_UIBackdropView"), alloc), initStyle, styleForOptions(m->options)));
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

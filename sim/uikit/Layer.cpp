/*
 * Implements CALayer and its shape and gradient subclasses as stored drawing properties plus a
 * layer tree. Each layer owns its sublayers through strong references and refers to its superlayer
 * and delegate weakly. The tree edits here all go through insertSublayer and detachLayer, and
 * because insertSublayer detaches first, a layer is listed under at most one parent. Display and
 * layout requests do nothing.
 */
#include "sim/uikit/Layer.h"

#include "sim/uikit/Color.h"
#include "sim/uikit/Support.h"

#include <algorithm>

namespace sim {

namespace {

LayerObject* L(id self) { return as<LayerObject>(self); }

// The bounds keep their own origin but always share the frame's size.
CGRect boundsOf(const LayerObject* l) { return {l->boundsOrigin, l->frame.size}; }

// --- geometry ----------------------------------------------------------------

CGRect frame(id self, SEL) { return L(self)->frame; }
void setFrame(id self, SEL, CGRect r) { L(self)->frame = r; }
CGRect bounds(id self, SEL) { return boundsOf(L(self)); }
// Keeps the frame's centre: a frame at (0,0) sized 100 by 50 has centre (50,25), so bounds sized
// 40 by 20 move the frame origin to (30,15).
void setBounds(id self, SEL, CGRect r) {
    auto* l = L(self);
    CGPoint centre{l->frame.origin.x + l->frame.size.width / 2, l->frame.origin.y + l->frame.size.height / 2};
    l->boundsOrigin = r.origin;
    l->frame = {{centre.x - r.size.width / 2, centre.y - r.size.height / 2}, r.size};
}
// The position is the frame's centre; there is no anchor point.
CGPoint position(id self, SEL) {
    const auto& f = L(self)->frame;
    return {f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2};
}
void setPosition(id self, SEL, CGPoint p) {
    auto& f = L(self)->frame;
    f.origin = {p.x - f.size.width / 2, p.y - f.size.height / 2};
}

// --- stored values with a little behaviour -------------------------------------

void setFilters(id self, SEL, id filters) {
    static SEL copy = sel("copy");
    // Adopts the +1 result of the copy send instead of retaining it a second time.
    L(self)->filters = filters ? Strong::adopt(send<id>(filters, copy)) : Strong();
}

bool isHidden(id self, SEL) { return L(self)->hidden; }
id delegate(id self, SEL) { return L(self)->delegate.get(); }
// The delegate is held weakly, so a view that owns this layer is not kept alive through it.
void setDelegate(id self, SEL, id d) { L(self)->delegate = WeakRef(d); }

// --- the layer tree --------------------------------------------------------------

id sublayers(id self, SEL) { return L(self)->sublayers.empty() ? nullptr : makeArray(L(self)->sublayers); }
id superlayer(id self, SEL) { return L(self)->superlayer.get(); }

void addSublayer(id self, SEL, id layer) {
    if (layer) insertSublayer(self, layer, L(self)->sublayers.size());
}
void insertAtIndex(id self, SEL, id layer, unsigned index) {
    if (layer) insertSublayer(self, layer, index);
}

// Returns the list's size when the sibling is not a sublayer, which the callers treat as the end.
std::size_t indexOf(const LayerObject* l, id sublayer) {
    auto it = std::find_if(l->sublayers.begin(), l->sublayers.end(), [&](const Strong& s) { return s.get() == sublayer; });
    return static_cast<std::size_t>(it - l->sublayers.begin());
}

void insertBelow(id self, SEL, id layer, id sibling) {
    if (layer) insertSublayer(self, layer, std::min(indexOf(L(self), sibling), L(self)->sublayers.size()));
}
void insertAbove(id self, SEL, id layer, id sibling) {
    auto* l = L(self);
    std::size_t i = indexOf(l, sibling);
    // Above a found sibling means the index after it; an unknown sibling appends at the end, as it
    // does for insertSublayer:below:.
    if (layer) insertSublayer(self, layer, i < l->sublayers.size() ? i + 1 : l->sublayers.size());
}

void setSublayers(id self, SEL, id layers) {
    auto* l = L(self);
    while (!l->sublayers.empty()) detachLayer(l->sublayers.back());
    // Layers are inserted in array order, each one first detached from any former superlayer.
    for (const Strong& s : arrayItems(layers)) insertSublayer(self, s, l->sublayers.size());
}

// The caller may still use the layer after its superlayer let go of it.
void removeFromSuperlayer(id self, SEL) {
    if (!L(self)->superlayer.get()) return;
    // Detaching drops the parent's strong reference, so a retain balanced by an autorelease keeps
    // the layer alive until the pool drains.
    host::autorelease(host::retain(self));
    detachLayer(self);
}

void nothing(id, SEL) {}

// alloc and init are sent to the receiving class, so +layer on CAShapeLayer runs its init and gets
// the black fill.
id layerFactory(id cls, SEL) {
    static SEL alloc = sel("alloc"), init = sel("init");
    return host::autorelease(send<id>(send<id>(cls, alloc), init));
}

// --- CAShapeLayer ---------------------------------------------------------------

id initShapeLayer(id self, SEL cmd) {
    self = superSend<id>("CAShapeLayer", self, cmd);
    if (self) as<ShapeLayerObject>(self)->fillColor = makeCGColor({0, 0, 0, 1});
    return self;
}

}  // namespace

void insertSublayer(id layer, id sublayer, std::size_t index) {
    if (!layer || !sublayer || layer == sublayer) return;
    // The local reference holds the sublayer while detachLayer removes it from its old parent,
    // which may own the only strong reference.
    Strong keep(sublayer);
    detachLayer(sublayer);
    auto& list = L(layer)->sublayers;
    // Clamped after the detach, which can shorten this same list: moving A in [A,B,C] to index 3
    // leaves [B,C], clamps the index to 2 and gives [B,C,A].
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<long>(index), keep);
    L(sublayer)->superlayer = WeakRef(layer);
}

void detachLayer(id layer) {
    id parent = L(layer)->superlayer.get();
    // The superlayer is cleared even when there is none, and every entry for this layer is erased
    // from the parent's list.
    L(layer)->superlayer = WeakRef();
    if (!parent) return;
    std::erase_if(L(parent)->sublayers, [&](const Strong& s) { return s.get() == layer; });
}

void installLayers(Runtime& rt) {
    ClassBuilder<LayerObject>(rt, "CALayer", "NSObject")
        .classMethod("layer", &layerFactory)
        .method("frame", &frame)
        .method("setFrame:", &setFrame)
        .method("bounds", &bounds)
        .method("setBounds:", &setBounds)
        .method("position", &position)
        .method("setPosition:", &setPosition)
        .property<&LayerObject::backgroundColor>("backgroundColor")
        .readonly<&LayerObject::filters>("filters")
        .method("setFilters:", &setFilters)
        .property<&LayerObject::compositingFilter>("compositingFilter")
        .property<&LayerObject::contentsMultiplyColor>("contentsMultiplyColor")
        .property<&LayerObject::contents>("contents")
        .property<&LayerObject::borderColor>("borderColor")
        .property<&LayerObject::mask>("mask")
        .property<&LayerObject::name>("name")
        .property<&LayerObject::cornerRadius>("cornerRadius")
        .property<&LayerObject::continuousCorners>("continuousCorners")
        .property<&LayerObject::borderWidth>("borderWidth")
        .property<&LayerObject::masksToBounds>("masksToBounds")
        .property<&LayerObject::opacity>("opacity")
        .property<&LayerObject::hidden>("hidden")
        .method("isHidden", &isHidden)
        .method("delegate", &delegate)
        .method("setDelegate:", &setDelegate)
        .method("sublayers", &sublayers)
        .method("setSublayers:", &setSublayers)
        .method("superlayer", &superlayer)
        .method("addSublayer:", &addSublayer)
        .method("insertSublayer:atIndex:", &insertAtIndex)
        .method("insertSublayer:below:", &insertBelow)
        .method("insertSublayer:above:", &insertAbove)
        .method("removeFromSuperlayer", &removeFromSuperlayer)
        .method("setNeedsDisplay", &nothing)
        .method("setNeedsLayout", &nothing)
        .method("layoutIfNeeded", &nothing)
        .method("layoutSublayers", &nothing)
        .ivar<&LayerObject::filters>("_filters")
        .ivar<&LayerObject::mask>("_mask");

    ClassBuilder<ShapeLayerObject>(rt, "CAShapeLayer", "CALayer")
        .method("init", &initShapeLayer)
        .property<&ShapeLayerObject::fillColor>("fillColor")
        .property<&ShapeLayerObject::strokeColor>("strokeColor")
        .property<&ShapeLayerObject::path>("path")
        .property<&ShapeLayerObject::lineWidth>("lineWidth");

    ClassBuilder<GradientLayerObject>(rt, "CAGradientLayer", "CALayer")
        .property<&GradientLayerObject::colors>("colors")
        .property<&GradientLayerObject::locations>("locations")
        .property<&GradientLayerObject::startPoint>("startPoint")
        .property<&GradientLayerObject::endPoint>("endPoint");
}

}  // namespace sim

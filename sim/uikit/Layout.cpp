/*
 * Implements NSLayoutConstraint records, UIView's constraint-list methods and a small resolver.
 * addConstraint: and removeConstraint: set a constraint's active flag, and setActive: reaches them
 * through the view that should hold the constraint, found by walking superviews. applyConstraints
 * turns equal-relation constraints between a superview and its direct subviews into per-axis
 * edges, lengths and centres, then solves each subview's frame.
 */
#include "sim/uikit/Layout.h"

#include "sim/runtime/ProcessContext.h"
#include "sim/uikit/Support.h"
#include "sim/uikit/View.h"

#include <algorithm>
#include <map>
#include <optional>

namespace sim {

namespace {

LayoutConstraintObject* C(id o) { return as<LayoutConstraintObject>(o); }

// --- NSLayoutConstraint ----------------------------------------------------------

id constraintWithItem(id cls, SEL, id first, long firstAttribute, long relation, id second, long secondAttribute,
                      double multiplier, double constant) {
    // Instantiates the receiving class; both items are held weakly, so a constraint does not keep
    // its views alive.
    auto* c = static_cast<LayoutConstraintObject*>(sim::currentContext().runtime().instantiate(host::asClass(cls)));
    c->firstItem = WeakRef(first);
    c->secondItem = WeakRef(second);
    c->firstAttribute = firstAttribute;
    c->secondAttribute = secondAttribute;
    c->relation = relation;
    c->multiplier = multiplier;
    c->constant = constant;
    return host::autorelease(c);
}

id firstItem(id self, SEL) { return C(self)->firstItem.get(); }
id secondItem(id self, SEL) { return C(self)->secondItem.get(); }

bool isDescendantOf(id view, id ancestor) {
    // A view counts as its own descendant.
    for (id v = view; v; v = viewObject(v)->superview.get())
        if (v == ancestor) return true;
    return false;
}

// The view that holds a constraint between `a` and `b`: their nearest
// common ancestor, or `a` when they share none.
id commonAncestor(id a, id b) {
    // Walks up from a and returns the first ancestor that b descends from.
    if (!b) return a;
    for (id v = a; v; v = viewObject(v)->superview.get())
        if (isDescendantOf(b, v)) return v;
    return a;
}

id holderOf(id constraint) {
    // Searches only the first item and its superviews, which is where setActive: places
    // constraints; gives nil when no view on that chain lists it.
    for (id v = C(constraint)->firstItem.get(); viewObject(v); v = viewObject(v)->superview.get()) {
        const auto& list = viewObject(v)->constraints;
        if (std::any_of(list.begin(), list.end(), [&](const Strong& s) { return s.get() == constraint; })) return v;
    }
    return nullptr;
}

void setConstant(id self, SEL, double constant) {
    C(self)->constant = constant;
    // Marks only the holding view for layout; a constraint held nowhere just keeps the new
    // constant.
    if (id holder = holderOf(self)) viewObject(holder)->needsLayout = true;
}

bool isActive(id self, SEL) { return C(self)->active; }
void setActive(id self, SEL, bool on) {
    static SEL add = sel("addConstraint:"), remove = sel("removeConstraint:");
    auto* c = C(self);
    if (on == c->active) return;
    if (!on) return send<void>(holderOf(self), remove, self);
    id first = c->firstItem.get(), second = c->secondItem.get();
    // A first item that is not a view leaves the constraint inactive.
    if (!viewObject(first)) return;
    // A second item that is not a view counts as absent, so the constraint goes to the first item.
    send<void>(commonAncestor(first, viewObject(second) ? second : nullptr), add, self);
}

void activateConstraints(id, SEL, id list) {
    static SEL setActiveSel = sel("setActive:");
    // Each constraint goes through setActive:, so the holder is chosen separately for each one.
    for (id c : ns::items(list)) send<void>(c, setActiveSel, true);
}
void deactivateConstraints(id, SEL, id list) {
    static SEL setActiveSel = sel("setActive:");
    for (id c : ns::items(list)) send<void>(c, setActiveSel, false);
}

// --- UIView's constraint methods ---------------------------------------------------

void addConstraint(id self, SEL, id constraint) {
    auto* v = viewObject(self);
    // Null and already-listed constraints are ignored, so adding one twice keeps one entry.
    if (!constraint || std::any_of(v->constraints.begin(), v->constraints.end(),
                                   [&](const Strong& s) { return s.get() == constraint; }))
        return;
    v->constraints.emplace_back(constraint);
    C(constraint)->active = true;
    v->needsLayout = true;
}

void removeConstraint(id self, SEL, id constraint) {
    auto* v = viewObject(self);
    auto n = std::erase_if(v->constraints, [&](const Strong& s) { return s.get() == constraint; });
    // A constraint this view does not hold is left untouched, its active flag included.
    if (n == 0) return;
    C(constraint)->active = false;
    v->needsLayout = true;
}

void addConstraints(id self, SEL, id list) {
    static SEL add = sel("addConstraint:");
    for (id c : ns::items(list)) send<void>(self, add, c);
}
void removeConstraints(id self, SEL, id list) {
    static SEL remove = sel("removeConstraint:");
    for (id c : ns::items(list)) send<void>(self, remove, c);
}
id constraints(id self, SEL) { return makeArray(viewObject(self)->constraints); }

// --- the resolver ---------------------------------------------------------------

bool horizontal(long a) {
    // Any attribute not listed here, the vertical ones included, goes to the vertical axis.
    return a == kAttributeLeft || a == kAttributeRight || a == kAttributeLeading || a == kAttributeTrailing ||
           a == kAttributeWidth || a == kAttributeCenterX;
}

// An attribute of the superview, in its own coordinates.
std::optional<double> superValue(CGSize size, long a) {
    // Superview attributes in its own coordinates, with its origin at 0: for a 320 by 480
    // superview, Trailing is 320 and CenterY is 240; Leading and Trailing read the same as Left
    // and Right.
    switch (a) {
        case kAttributeLeft:
        case kAttributeLeading:
        case kAttributeTop: return 0.0;
        case kAttributeRight:
        case kAttributeTrailing:
        case kAttributeWidth: return size.width;
        case kAttributeBottom:
        case kAttributeHeight: return size.height;
        case kAttributeCenterX: return size.width / 2;
        case kAttributeCenterY: return size.height / 2;
        default: return std::nullopt;
    }
}

// What the constraints ask of one axis: its near edge, far edge, length, centre.
struct Axis {
    std::optional<double> start, end, length, centre;

    // A later constraint on the same attribute overwrites an earlier one.
    void set(long a, double value) {
        switch (a) {
            case kAttributeLeft:
            case kAttributeLeading:
            case kAttributeTop: start = value; break;
            case kAttributeRight:
            case kAttributeTrailing:
            case kAttributeBottom: end = value; break;
            case kAttributeWidth:
            case kAttributeHeight: length = value; break;
            case kAttributeCenterX:
            case kAttributeCenterY: centre = value; break;
            default: break;
        }
    }

    // Solves origin and length, keeping what no constraint decides.
    void solve(double& origin, double& size) const {
        // A length is applied first, but a start and end pair overrides it.
        if (length) size = *length;
        if (start && end) {
            origin = *start;
            size = *end - *start;
        } else if (start && centre && !length) {
            // With a start and a centre, start 10 and centre 60 give origin 10 and size 100.
            origin = *start;
            size = 2 * (*centre - *start);
        } else if (end && centre && !length) {
            // With an end and a centre, end 100 and centre 60 give size 80 and origin 20.
            size = 2 * (*end - *centre);
            origin = *end - size;
        } else if (start) {
            // A lone edge or centre moves the frame and keeps the size already set.
            origin = *start;
        } else if (end) {
            origin = *end - size;
        } else if (centre) {
            origin = *centre - size / 2;
        }
    }
};

}  // namespace

void applyConstraints(id superview) {
    static SEL setFrameSel = sel("setFrame:");
    auto* s = viewObject(superview);
    if (!s || s->subviews.empty()) return;
    // Gathers the superview's constraints and those held by each direct subview, since either can
    // relate a subview to the superview.
    std::vector<Strong> all = s->constraints;
    for (const Strong& sub : s->subviews)
        for (const Strong& c : viewObject(sub)->constraints) all.push_back(c);

    std::map<id, std::pair<Axis, Axis>> wanted;  // subview -> horizontal, vertical
    auto isSubview = [&](id v) { return viewObject(v) && viewObject(v)->superview.get() == superview; };
    for (const Strong& k : all) {
        const auto* c = C(k);
        if (c->relation != kRelationEqual) continue;
        id a = c->firstItem.get(), b = c->secondItem.get();
        id view = nullptr;
        long attribute = kAttributeNone;
        std::optional<double> value;
        // The subview is the first item: on a 320-wide superview, Trailing equal to the
        // superview's Trailing * 1 - 16 gives end 304, and with no second item the constant alone
        // is the value, as in Width equal to 44.
        if (isSubview(a) && (b == superview || !b)) {
            view = a;
            attribute = c->firstAttribute;
            if (!b) value = c->constant;
            else if (auto sv = superValue(s->frame.size, c->secondAttribute)) value = *sv * c->multiplier + c->constant;
        } else if (a == superview && isSubview(b) && c->multiplier != 0) {
            // The subview is the second item, so the relation is inverted: a superview Width equal
            // to the subview's Width * 2 + 20 on a 320-wide superview gives (320 - 20) / 2 = 150;
            // a zero multiplier is skipped.
            view = b;
            attribute = c->secondAttribute;
            if (auto sv = superValue(s->frame.size, c->firstAttribute)) value = (*sv - c->constant) / c->multiplier;
        }
        // Constraints between siblings, or with attributes superValue does not know, set nothing.
        if (!view || !value) continue;
        auto& axes = wanted[view];
        (horizontal(attribute) ? axes.first : axes.second).set(attribute, *value);
    }

    // Walks a copy of the subview list, so setFrame: sends that change the list cannot break the
    // loop.
    for (const Strong& sub : std::vector<Strong>(s->subviews)) {
        auto it = wanted.find(sub.get());
        if (it == wanted.end()) continue;
        CGRect f = viewObject(sub)->frame;
        // Left 16 and Trailing 304 give origin 16 and width 288; an axis with no constraint keeps
        // its frame values.
        it->second.first.solve(f.origin.x, f.size.width);
        it->second.second.solve(f.origin.y, f.size.height);
        // setFrame: is sent only when the solved frame differs, so an unchanged layout sends
        // nothing.
        if (f != viewObject(sub)->frame) send<void>(sub.get(), setFrameSel, f);
    }
}

void installConstraintMethods(Runtime& rt) {
    ClassBuilder<LayoutConstraintObject>(rt, "NSLayoutConstraint", "NSObject")
        .classMethod("constraintWithItem:attribute:relatedBy:toItem:attribute:multiplier:constant:",
                     &constraintWithItem)
        .classMethod("activateConstraints:", &activateConstraints)
        .classMethod("deactivateConstraints:", &deactivateConstraints)
        .method("firstItem", &firstItem)
        .method("secondItem", &secondItem)
        .readonly<&LayoutConstraintObject::firstAttribute>("firstAttribute")
        .readonly<&LayoutConstraintObject::secondAttribute>("secondAttribute")
        .readonly<&LayoutConstraintObject::relation>("relation")
        .readonly<&LayoutConstraintObject::multiplier>("multiplier")
        .readonly<&LayoutConstraintObject::constant>("constant")
        .method("setConstant:", &setConstant)
        .property<&LayoutConstraintObject::priority>("priority")
        .property<&LayoutConstraintObject::identifier>("identifier")
        .method("isActive", &isActive)
        .method("active", &isActive)
        .method("setActive:", &setActive);

    ClassBuilder<ViewObject>(rt, "UIView", "UIResponder")
        .method("addConstraint:", &addConstraint)
        .method("addConstraints:", &addConstraints)
        .method("removeConstraint:", &removeConstraint)
        .method("removeConstraints:", &removeConstraints)
        .method("constraints", &constraints);
}

}  // namespace sim

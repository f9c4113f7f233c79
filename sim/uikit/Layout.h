// Layout constraints: NSLayoutConstraint records relations between views, and
// a small resolver applies the equality constraints that pin a view's edges,
// size or centre to its superview during the superview's layout.
#pragma once

#include "sim/runtime/ClassBuilder.h"

namespace sim {

// NSLayoutAttribute and NSLayoutRelation values.
enum LayoutAttribute : long {
    kAttributeNone = 0,
    kAttributeLeft = 1,
    kAttributeRight = 2,
    kAttributeTop = 3,
    kAttributeBottom = 4,
    kAttributeLeading = 5,
    kAttributeTrailing = 6,
    kAttributeWidth = 7,
    kAttributeHeight = 8,
    kAttributeCenterX = 9,
    kAttributeCenterY = 10,
};
enum LayoutRelation : long { kRelationLessThanOrEqual = -1, kRelationEqual = 0, kRelationGreaterThanOrEqual = 1 };

struct LayoutConstraintObject : Object {
    WeakRef firstItem, secondItem;  // items do not own their constraints' views
    long firstAttribute = kAttributeNone, secondAttribute = kAttributeNone;
    long relation = kRelationEqual;
    double multiplier = 1, constant = 0;
    float priority = 1000;
    bool active = false;
    Strong identifier;
};

// Sets the frames of `superview`'s direct subviews from the equality
// constraints between each of them and `superview` (through `setFrame:`).
void applyConstraints(id superview);

// NSLayoutConstraint, and UIView's constraint methods.
void installConstraintMethods(Runtime& rt);

}  // namespace sim

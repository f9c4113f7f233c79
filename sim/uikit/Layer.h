// QuartzCore's layers: CALayer with the drawing properties the renderer reads
// (geometry, colour references, filters, corners, borders, opacity), and the
// shape and gradient layers.
//
// A view's layer lists its subviews' layers among its sublayers, in subview
// order; a layer whose `delegate` is a view belongs to that view.
#pragma once

#include "sim/runtime/ClassBuilder.h"

#include <vector>

namespace sim {

struct LayerObject : Object {
    CGRect frame{};
    CGPoint boundsOrigin{};
    Strong backgroundColor;        // CGColor
    Strong filters;                // NSArray of CAFilter, or none
    Strong compositingFilter;      // a CAFilter or an NSString, or none
    Strong contentsMultiplyColor;  // CGColor
    Strong contents;               // an image, or none
    Strong borderColor;            // CGColor
    Strong mask;                   // CALayer
    Strong name;                   // NSString
    double cornerRadius = 0;
    bool continuousCorners = false;
    double borderWidth = 0;
    bool masksToBounds = false;
    float opacity = 1;
    bool hidden = false;
    std::vector<Strong> sublayers;
    WeakRef superlayer;
    WeakRef delegate;
};

struct ShapeLayerObject : LayerObject {
    Strong fillColor;  // CGColor; black unless set
    Strong strokeColor;
    Strong path;
    double lineWidth = 1;
};

struct GradientLayerObject : LayerObject {
    Strong colors;     // NSArray of CGColor
    Strong locations;  // NSArray of NSNumber
    CGPoint startPoint{0.5, 0};
    CGPoint endPoint{0.5, 1};
};

// Tree edits without message sends (a view moving its layer with it).
void insertSublayer(id layer, id sublayer, std::size_t index);
void detachLayer(id layer);

void installLayers(Runtime& rt);

}  // namespace sim

// UIColor and its colour references (CGColor): immutable red, green, blue and
// alpha from 0 to 1. The named colours (`whiteColor`, `clearColor`, ...) are
// shared objects, one per process.
#pragma once

#include "common/Color.h"
#include "sim/runtime/ClassBuilder.h"

namespace sim {

// A colour reference, what layers hold.
struct CGColorObject : Object {
    color::RGBA rgba;
};

struct ColorObject : Object {
    color::RGBA rgba;
    Strong cgColor;  // made on first request, so a colour keeps one reference
    // A colour drawn from a pattern image (`colorWithPatternImage:`) has no
    // red, green and blue of its own: `getRed:green:blue:alpha:` answers NO
    // and leaves its arguments as they were. It draws as a mid grey.
    Strong patternImage;
};

// The components of a UIColor or a CGColor; zeros for none or anything else.
color::RGBA rgbaOf(id colourOrReference);

// New autoreleased colours, made directly (no message sends).
id makeColor(color::RGBA rgba);
id makeCGColor(color::RGBA rgba);

void installColors(Runtime& rt);

}  // namespace sim

// Reads what a process shows into a render tree: a view's layer and every
// layer below it (subviews' layers among them, in order), with the content
// some views draw themselves (text, images, backdrops). State is read straight
// from the host objects, never through message sends, so reading sends no
// message a library could have hooked; the one exception is `drawRect:`,
// sent to views that draw themselves, since what they draw is their own code
// (and a library's replacements of it) running as the display runs it.
#pragma once

#include "sim/render/RenderTree.h"

namespace render {

Node readViewTree(id view);

// The colour of a UIColor or colour reference, as the renderer takes it.
Rgba colourOf(id colourOrReference);

// Views that draw content of their own add it to their layer's node. A
// reader is found by the view's class or its nearest superclass that has one.
using ContentReader = void (*)(id view, Node& node);
void registerContentReader(const char* className, ContentReader reader);

}  // namespace render

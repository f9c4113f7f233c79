#include "system/primitives/DrawingPrimitivesGroup.h"

#include "system/Settings.h"
#include "system/Switching.h"

namespace umbranexi::primitives {

namespace {

// A switch entry point: flips dark mode together with Eclipse.
void ImageView_toggleDarkModeStuff(id, SEL) {
    if (settings().darkModeEnabled)
        eclipseSynchronisationOff();
    else
        eclipseSynchronisationOn();
}

}  // namespace

void installDrawingPrimitivesGroup(hooks::Group& group) {
    group.add<&ImageView_toggleDarkModeStuff>("UIImageView", "toggleDarkModeStuff");
}

}  // namespace umbranexi::primitives

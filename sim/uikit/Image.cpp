#include "sim/uikit/Image.h"

#include "sim/device/Process.h"
#include "sim/uikit/Support.h"

namespace sim {

namespace {

ImageObject* I(id self) { return as<ImageObject>(self); }

// Named images have no artwork here; they take the size of a small glyph.
constexpr CGSize kNamedImageSize{24, 24};

id imageNamed(id, SEL, id name) {
    std::string n = stringOf(name);
    return n.empty() ? nullptr : makeImage(n, kNamedImageSize);
}

id withRenderingMode(id self, SEL, long mode) {
    if (I(self)->renderingMode == mode) return self;
    return makeImage(I(self)->name, I(self)->size, mode);
}

id imageName(id self, SEL) { return I(self)->name.empty() ? nullptr : makeString(I(self)->name); }

// --- UIImageView -------------------------------------------------------------

id initWithImage(id self, SEL, id image) {
    static SEL initWithFrame = sel("initWithFrame:"), setImage = sel("setImage:");
    CGRect frame{{0, 0}, image ? I(image)->size : CGSize{}};
    self = send<id>(self, initWithFrame, frame);
    send<void>(self, setImage, image);
    return self;
}

}  // namespace

id makeImage(const std::string& name, CGSize size, long renderingMode) {
    Runtime& rt = currentProcess().runtime();
    auto* image = static_cast<ImageObject*>(rt.instantiate(rt.lookUp("UIImage")));
    image->name = name;
    image->size = size;
    image->renderingMode = renderingMode;
    return host::autorelease(image);
}

void installImages(Runtime& rt) {
    ClassBuilder<ImageObject>(rt, "UIImage", "NSObject")
        .classMethod("imageNamed:", &imageNamed)
        .method("imageWithRenderingMode:", &withRenderingMode)
        .readonly<&ImageObject::renderingMode>("renderingMode")
        .readonly<&ImageObject::size>("size")
        .readonly<&ImageObject::scale>("scale")
        .method("name", &imageName);

    ClassBuilder<ImageViewObject>(rt, "UIImageView", "UIView")
        .method("initWithImage:", &initWithImage)
        .property<&ImageViewObject::image>("image")
        .property<&ImageViewObject::highlightedImage>("highlightedImage")
        .property<&ImageViewObject::highlighted>("highlighted")
        .readonly<&ImageViewObject::highlighted>("isHighlighted")
        .ivar<&ImageViewObject::image>("_image");
}

}  // namespace sim

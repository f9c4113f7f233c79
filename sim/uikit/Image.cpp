/*
 * Implements UIImage as a record of name, point size, scale and rendering mode with no pixel data,
 * and UIImageView as a view storing an image and a highlighted image. Bundle images take their
 * point size from a PNG header read from the device's files. makeImage looks up the UIImage class
 * when it is called, so installImages must run before any image is made.
 */
#include "sim/uikit/Image.h"

#include "sim/device/DeviceFiles.h"
#include "sim/runtime/ProcessContext.h"
#include "sim/uikit/Support.h"

#include <cstring>
#include <optional>

namespace sim {

namespace {

ImageObject* I(id self) { return as<ImageObject>(self); }

// Named images have no artwork here; they take the size of a small glyph.
constexpr CGSize kNamedImageSize{24, 24};

// A name whose text is empty gives nil; any other name gives a 24 by 24 image at the default
// scale.
id imageNamed(id, SEL, id name) {
    std::string n = stringOf(name);
    return n.empty() ? nullptr : makeImage(n, kNamedImageSize);
}

// The pixel size in a PNG file's header, or none when the file is no PNG.
std::optional<CGSize> pngPixelSize(const std::string& devicePath) {
    unsigned char header[24] = {};
    FileContents head = sim::currentContext().files().readHead(devicePath, sizeof header);
    // A failed read, or a file shorter than the signature plus both dimensions, counts as no PNG.
    if (head.status != ReadStatus::Ok || head.bytes.size() < sizeof header) return std::nullopt;
    std::memcpy(header, head.bytes.data(), sizeof header);
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header)) return std::nullopt;
    // Reads four bytes at an offset as one big-endian number: bytes 00 00 01 E0 give 1 * 256 + 224
    // = 480.
    auto word = [&](int at) {
        return double(header[at]) * 16777216 + double(header[at + 1]) * 65536 + double(header[at + 2]) * 256 +
               double(header[at + 3]);
    };
    return CGSize{word(16), word(20)};
}

// A resource of a bundle: "<name>@2x.png", "<name>@3x.png" or "<name>.png" in
// its folder, in that order (the screen's scale first). None when the bundle
// has none; the named images above without a bundle.
id imageNamedInBundle(id cls, SEL, id name, id bundle, id) {
    // The trait collection argument is never read.
    if (!bundle) return imageNamed(cls, nullptr, name);
    std::string n = stringOf(name);
    std::string folder = stringOf(send<id>(bundle, sel("bundlePath")));
    if (n.empty()) return nullptr;
    struct Variant {
        int scale;
        const char* suffix;
    };
    for (Variant v : {Variant{2, "@2x.png"}, Variant{3, "@3x.png"}, Variant{1, ".png"}}) {
        std::optional<CGSize> pixels = pngPixelSize(folder + "/" + n + v.suffix);
        if (!pixels) continue;
        // Pixels become points by the variant's scale: a 480 by 240 "@2x" file gives a 240 by 120
        // image with scale 2, and the first variant that reads as a PNG wins.
        id image = makeImage(n, {pixels->width / v.scale, pixels->height / v.scale});
        I(image)->scale = v.scale;
        return image;
    }
    return nullptr;
}

id withRenderingMode(id self, SEL, long mode) {
    // The same mode returns the receiver; otherwise the new image copies only name and size, so
    // its scale is ImageObject's default.
    if (I(self)->renderingMode == mode) return self;
    return makeImage(I(self)->name, I(self)->size, mode);
}

id imageName(id self, SEL) { return I(self)->name.empty() ? nullptr : makeString(I(self)->name); }

// --- UIImageView -------------------------------------------------------------

id initWithImage(id self, SEL, id image) {
    static SEL initWithFrame = sel("initWithFrame:"), setImage = sel("setImage:");
    // A nil image gives a zero frame; both steps are message sends, so subclass overrides of
    // initWithFrame: and setImage: run.
    CGRect frame{{0, 0}, image ? I(image)->size : CGSize{}};
    self = send<id>(self, initWithFrame, frame);
    send<void>(self, setImage, image);
    return self;
}

}  // namespace

id makeImage(const std::string& name, CGSize size, long renderingMode) {
    Runtime& rt = sim::currentContext().runtime();
    auto* image = static_cast<ImageObject*>(rt.instantiate(rt.lookUp("UIImage")));
    image->name = name;
    image->size = size;
    image->renderingMode = renderingMode;
    return host::autorelease(image);
}

void installImages(Runtime& rt) {
    ClassBuilder<ImageObject>(rt, "UIImage", "NSObject")
        .classMethod("imageNamed:", &imageNamed)
        .classMethod("imageNamed:inBundle:compatibleWithTraitCollection:", &imageNamedInBundle)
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

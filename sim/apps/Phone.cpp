// The Phone application's keypad: the dialer view, its delete button and the
// number-pad buttons, whose digit artwork comes from a class method in a dark
// or a white version. Lives in Phone only.
#include "sim/apps/StockApps.h"

#include "common/Color.h"
#include "common/Foundation.h"
#include "sim/render/ViewTreeReader.h"
#include "sim/uikit/Image.h"
#include "sim/uikit/PrivateClasses.h"
#include "sim/uikit/Support.h"

namespace sim::apps {

namespace {

const PrivateClass kPhoneClasses[] = {
    {"PHHandsetDialerView", "UIView"},
    {"PHHandsetDialerDeleteButton", "UIButton"},
    {"TPNumberPadButton", "UIControl", {}, {"digitImage"}, {}, {}, {"character"}},
};

// The digit artwork: "TPNumberPad-5", with "-highlighted" and "-white" for
// the other versions.
id imageForCharacter(id, SEL, unsigned character, bool highlighted, bool whiteVersion) {
    std::string name = "TPNumberPad-" + std::string(1, static_cast<char>(character));
    if (highlighted) name += "-highlighted";
    if (whiteVersion) name += "-white";
    return send<id>(host::lookUpClass("UIImage"), sel("imageNamed:"), ns::string(name));
}

// A button asks its class for its artwork at each layout; the keypad is light,
// so it asks for the dark digits.
void numberPadButtonLayout(id self, SEL cmd) {
    superSend("TPNumberPadButton", self, cmd);
    auto character = static_cast<unsigned>(send<long>(self, sel("character")));
    id image = send<id>(host::asObject(host::classOf(self)), sel("imageForCharacter:highlighted:whiteVersion:"),
                        character, false, false);
    send<void>(self, sel("setDigitImage:"), image);
}

// The artwork is a key: a light disc with a dark digit, or (white version) a
// dark translucent disc with a white digit.
void drawDigit(id view, render::Node& node) {
    auto* image = static_cast<ImageObject*>(send<id>(view, sel("digitImage")));
    if (!image) return;
    const std::string& name = image->name;
    render::Image key;
    key.shape = render::Image::Shape::Circle;
    key.symbol = name.substr(std::string("TPNumberPad-").size(), 1);
    bool white = name.find("-white") != std::string::npos;
    key.colour = white ? render::Rgba{0.32, 0.32, 0.34, 1} : render::Rgba{0.9, 0.9, 0.91, 1};
    node.image = key;
}

}  // namespace

void installPhone(Runtime& rt) {
    declare(rt, kPhoneClasses);
    ClassBuilder<>(rt, "TPNumberPadButton", "UIControl")
        .classMethod("imageForCharacter:highlighted:whiteVersion:", &imageForCharacter)
        .method("layoutSubviews", &numberPadButtonLayout);
    render::registerContentReader("TPNumberPadButton", &drawDigit);
}

}  // namespace sim::apps

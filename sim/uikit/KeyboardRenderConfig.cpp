/*
 * Defines UIKBRenderConfig as an object holding one light-or-dark flag, with two class factories
 * that each make an autoreleased instance through new and set the flag by message.
 */
#include "sim/uikit/KeyboardRenderConfig.h"

#include "sim/runtime/ClassBuilder.h"

namespace sim {

namespace {

struct RenderConfigObject : Object {
    // Defaults to true, so a configuration made by a plain new is light.
    bool lightKeyboard = true;
};

bool lightKeyboard(id self, SEL) { return as<RenderConfigObject>(self)->lightKeyboard; }
void setLightKeyboard(id self, SEL, bool light) { as<RenderConfigObject>(self)->lightKeyboard = light; }

// A new configuration asked to be light, as the host's keyboards start.
id defaultConfig(id self, SEL) {
    // Sent to the receiver, so a subclass gets an instance of itself, and the flag goes through
    // setLightKeyboard: so an override of it sees the value.
    id config = host::autorelease(send<id>(self, sel("new")));
    send<void>(config, sel("setLightKeyboard:"), true);
    return config;
}

id darkConfig(id self, SEL) {
    id config = host::autorelease(send<id>(self, sel("new")));
    send<void>(config, sel("setLightKeyboard:"), false);
    return config;
}

}  // namespace

void installKeyboardRenderConfig(Runtime& rt) {
    ClassBuilder<RenderConfigObject>(rt, "UIKBRenderConfig", "NSObject")
        .classMethod("defaultConfig", &defaultConfig)
        .classMethod("darkConfig", &darkConfig)
        .method("lightKeyboard", &lightKeyboard)
        .method("setLightKeyboard:", &setLightKeyboard);
}

}  // namespace sim

#include "system/StylingRecipes.h"

#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Send.h"

namespace umbranexi::styling {

namespace {

void setFilters(id target, id filters) {
    static SEL layer = sel("layer"), set = sel("setFilters:");
    send<void>(send<id>(target, layer), set, filters);
}

void setInput(id filter, const char* key, id value) {
    static SEL setValue = sel("setValue:forKey:");
    send<void>(filter, setValue, value, ns::string(key));
}

void vibrant(id target, const char* type, double firstLevel, id textColour, Text text) {
    if (!target) return;
    id filter = makeFilter(type);
    setInput(filter, "inputColor0", color::cgColor(color::white(firstLevel, 0.6)));
    setInput(filter, "inputColor1", color::cgColor(color::white(0, 0)));
    setInput(filter, "inputReversed", ns::number(true));
    setFilters(target, ns::array({filter}));
    if (text == Text::Apply) setText(target, textColour);
}

}  // namespace

id makeFilter(const char* type) {
    return send<id>(host::lookUpClass("CAFilter"), sel("filterWithType:"), ns::string(type));
}

void setText(id target, id colour) {
    static SEL set = sel("setTextColor:");
    if (target && host::respondsTo(target, set)) send<void>(target, set, colour);
}

void clearFilters(id target) {
    if (target) setFilters(target, nullptr);
}

void darkVibrant(id target, Text text) { vibrant(target, "vibrantDark", 1.0, color::whiteColor(), text); }
void lightVibrant(id target, Text text) { vibrant(target, "vibrantLight", 0.0, color::black(), text); }

void plainWhite(id target) {
    if (!target) return;
    clearFilters(target);
    setText(target, color::whiteColor());
}

void inverted(id target) {
    if (target) setFilters(target, ns::array({makeFilter("colorInvert")}));
}

}  // namespace umbranexi::styling

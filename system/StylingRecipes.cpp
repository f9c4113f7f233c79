#include "system/StylingRecipes.h"

#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/Send.h"

namespace umbranexi::styling {

namespace {

void setFilters(id target, id filters) {
    static SEL layer = sel("layer"), set = sel("setFilters:");
    send<void>(send<id>(target, layer), set, filters);
}

id filterOfType(id type) { return send<id>(host::classNamed<"CAFilter">(), sel<"filterWithType:">(), type); }

// The two vibrant looks, each one filter in a one-filter list, made once per
// process and shared by every label that shows them: every switch restyles
// every listening label, and a new filter and list per label would only
// repeat these. Nothing changes them in place (the filter sort gives a layer
// copies of them, see isSharedLook), so one layer's look never reaches another.
struct VibrantLooks : host::SlotBase {
    id darkFilter = nullptr, lightFilter = nullptr;
    id dark = nullptr, light = nullptr;  // the lists, retained for the process's lifetime
};

void setInput(id filter, const char* key, id value) {
    static SEL setValue = sel("setValue:forKey:");
    send<void>(filter, setValue, value, ns::string(key));
}

// White 1.0 (dark) or 0 (light) at alpha 0.6, white 0 at alpha 0, reversed.
id vibrantFilter(bool dark) {
    id filter = filterOfType(ns::string(dark ? "vibrantDark" : "vibrantLight"));
    setInput(filter, "inputColor0", color::cgColor(color::white(dark ? 1.0 : 0.0, 0.6)));
    setInput(filter, "inputColor1", color::cgColor(color::white(0, 0)));
    setInput(filter, "inputReversed", ns::number(true));
    return filter;
}

VibrantLooks& vibrantLooks() {
    VibrantLooks& looks = host::processState<VibrantLooks>();
    if (!looks.light) {
        looks.darkFilter = vibrantFilter(true);
        looks.lightFilter = vibrantFilter(false);
        looks.dark = host::retain(ns::array({looks.darkFilter}));
        looks.light = host::retain(ns::array({looks.lightFilter}));
    }
    return looks;
}

void vibrant(id target, bool dark, id textColour, Text text) {
    if (!target) return;
    const VibrantLooks& looks = vibrantLooks();
    setFilters(target, dark ? looks.dark : looks.light);
    if (text == Text::Apply) setText(target, textColour);
}

}  // namespace

id makeFilter(const char* type) { return filterOfType(ns::string(type)); }

bool isSharedLook(id filter) {
    const VibrantLooks& looks = host::processState<VibrantLooks>();
    return filter && (filter == looks.darkFilter || filter == looks.lightFilter);
}

void setText(id target, id colour) {
    static SEL set = sel("setTextColor:");
    if (target && host::respondsTo(target, set)) send<void>(target, set, colour);
}

void clearFilters(id target) {
    if (target) setFilters(target, nullptr);
}

void darkVibrant(id target, Text text) { vibrant(target, true, color::whiteColor(), text); }
void lightVibrant(id target, Text text) { vibrant(target, false, color::black(), text); }

void plainWhite(id target) {
    if (!target) return;
    clearFilters(target);
    setText(target, color::whiteColor());
}

void inverted(id target) {
    if (target) setFilters(target, ns::array({makeFilter("colorInvert")}));
}

}  // namespace umbranexi::styling

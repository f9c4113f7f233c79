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

// The parts of the vibrant filters that never change, made once per process
// (strings and colour references are immutable, so every filter can share
// them) and kept for its lifetime: every switch restyles every listening
// label with them.
struct VibrantParts : host::SlotBase {
    id darkType = nullptr, lightType = nullptr;
    id colour0Key = nullptr, colour1Key = nullptr, reversedKey = nullptr;
    id darkColour0 = nullptr, lightColour0 = nullptr, colour1 = nullptr;
};

id kept(id& slot, id made) { return slot ? slot : (slot = host::retain(made)); }

VibrantParts& vibrantParts() {
    VibrantParts& p = host::processState<VibrantParts>();
    if (!p.colour1) {
        kept(p.darkType, ns::string("vibrantDark"));
        kept(p.lightType, ns::string("vibrantLight"));
        kept(p.colour0Key, ns::string("inputColor0"));
        kept(p.colour1Key, ns::string("inputColor1"));
        kept(p.reversedKey, ns::string("inputReversed"));
        kept(p.darkColour0, color::cgColor(color::white(1.0, 0.6)));
        kept(p.lightColour0, color::cgColor(color::white(0.0, 0.6)));
        kept(p.colour1, color::cgColor(color::white(0, 0)));
    }
    return p;
}

void setInput(id filter, id key, id value) {
    static SEL setValue = sel("setValue:forKey:");
    send<void>(filter, setValue, value, key);
}

id filterOfType(id type) { return send<id>(host::classNamed<"CAFilter">(), sel<"filterWithType:">(), type); }

void vibrant(id target, bool dark, id textColour, Text text) {
    if (!target) return;
    const VibrantParts& p = vibrantParts();
    id filter = filterOfType(dark ? p.darkType : p.lightType);
    setInput(filter, p.colour0Key, dark ? p.darkColour0 : p.lightColour0);
    setInput(filter, p.colour1Key, p.colour1);
    setInput(filter, p.reversedKey, ns::number(true));
    setFilters(target, ns::array({filter}));
    if (text == Text::Apply) setText(target, textColour);
}

}  // namespace

id makeFilter(const char* type) { return filterOfType(ns::string(type)); }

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

// What the generic view replacements share: the colour tests of the text
// and background rules, the fixed colours, class-name lists and the
// generated properties' accessors.
#pragma once

#include "applications/AppViews.h"
#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Foundation.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace umbraneapps::generic {

using namespace views;

// --- colours -------------------------------------------------------------------

// Red, green, blue and alpha as `getRed:green:blue:alpha:` reports them into
// values preset to 0: a colour that cannot report them (or none) reads as zeros.
using views::components;
// Light: all of red, green and blue above 0.9 (alpha not looked at).
inline bool isLight(id colour) {
    color::RGBA c = components(colour);
    return c.r > 0.9 && c.g > 0.9 && c.b > 0.9;
}
// The green band of a text colour: mid-tone strictly between 0.1 and 0.9,
// extreme otherwise.
inline bool isMidTone(const color::RGBA& c) { return c.g > 0.1 && c.g < 0.9; }
inline bool isMidTone(id colour) { return isMidTone(components(colour)); }
inline bool isExtreme(const color::RGBA& c) { return !isMidTone(c); }
inline bool isExtreme(id colour) { return !isMidTone(colour); }
// The system blue: red exactly 0, green strictly between 0.45 and 0.48, blue exactly 1.
inline bool isSystemBlue(const color::RGBA& c) { return c.r == 0.0 && c.g > 0.45 && c.g < 0.48 && c.b == 1.0; }
inline bool isSystemBlue(id colour) { return isSystemBlue(components(colour)); }

// The shared white colour; the rules compare with it by identity.
inline bool isSharedWhite(id colour) { return colour && colour == color::whiteColor(); }
inline id transparent() { return keptWhite<0.0, 0.0>(); }
inline id alertGrey() { return color::white(0.95, 1.0); }

// --- class names -------------------------------------------------------------------

// The settings-page kit's class prefix.
inline constexpr std::string_view kKitPrefix = "STK";

inline bool nameContainsAnyUncached(Class cls, std::span<const std::string_view> parts) {
    std::string_view name = host::className(cls);
    for (std::string_view part : parts)
        if (name.find(part) != std::string_view::npos) return true;
    return false;
}

// Whether the object's class name holds one of `parts`. The answer depends on
// the class alone, and the replacements ask it of every view at every layout
// pass and colour call, so each thread keeps recent answers by class and list,
// two to a slot (a new answer goes first, the one it displaces second, so two
// pairs that meet in one slot do not keep pushing each other out); an answer
// counts while the method epoch stands, which moves whenever classes go away,
// so a class pointer reused by another class is asked afresh.
inline bool nameContainsAny(id object, std::span<const std::string_view> parts) {
    if (!object) return false;
    struct Answer {
        Class cls;
        const std::string_view* parts;
        std::uint64_t epoch;
        bool contains;
    };
    static thread_local Answer answers[1024];
    Class cls = host::detail::classOfObject(object);
    std::uint64_t epoch = host::detail::methodEpoch.load(std::memory_order_relaxed);
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cls) ^
                                           reinterpret_cast<std::uintptr_t>(parts.data()));
    std::size_t slot = ((bits * 0x9E3779B97F4A7C15ull) >> 55) * 2;
    Answer& first = answers[slot];
    if (first.cls == cls && first.parts == parts.data() && first.epoch == epoch) return first.contains;
    Answer& second = answers[slot + 1];
    if (second.cls == cls && second.parts == parts.data() && second.epoch == epoch) return second.contains;
    second = first;
    first = {cls, parts.data(), epoch, nameContainsAnyUncached(cls, parts)};
    return first.contains;
}

// --- messages the rules send ----------------------------------------------------------

inline id background(id view) { return send<id>(view, sel<"backgroundColor">()); }
inline void setTextColour(id view, id colour) { send<void>(view, sel<"setTextColor:">(), colour); }
inline id textColourOf(id view) { return send<id>(view, sel<"textColor">()); }
inline id origColor(id object) { return send<id>(object, sel<"origColor">()); }
inline void setOrigColor(id object, id colour) { send<void>(object, sel<"setOrigColor:">(), colour); }
// Whether the label holds its first text colour: known without asking where
// its open layout record says a rule of this pass found one (a label's
// `origColor`, once kept, stays).
inline bool holdsFirstTextColour(id label, const LayoutRecord* record) {
    return (record && record->styled) || origColor(label);
}


// Separators and selection backgrounds: hidden first, then fully transparent;
// undone by clearing filters, showing, then making opaque.
inline void conceal(id view) {
    views::setHidden(view, true);
    views::setAlpha(view, 0.0);
}
inline void reveal(id view) {
    clearViewFilters(view);
    views::setHidden(view, false);
    views::setAlpha(view, 1.0);
}

inline void registerListener(id object) { listener::registerNotificationListener(object); }

}  // namespace umbraneapps::generic

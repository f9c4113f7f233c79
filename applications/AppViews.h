// What the application library's replacements share: the library-neutral
// view helpers of common/ (reached as `views::iv`, `views::setBackground`...),
// the library's own dark test, layer filters, the Eclipse guard as one call,
// and the five app-profile colours, fetched anew at each use through the
// shared listener.
#pragma once

#include "applications/AppState.h"
#include "applications/Listener.h"
#include "common/Foundation.h"
#include "common/ViewHelpers.h"

#include <cstddef>
#include <cstdint>

namespace umbraneapps::views {

using namespace ::views;

// Dark mode as the main file's replacements see it.
inline bool dark() { return appState().darkModeEnabled; }

// A string made once per process and kept for its life, for the constant
// names the rules hand over at every layout pass. Strings are immutable, so
// one object serves every caller.
template <runtime_detail::SelectorName Text>
id keptString() {
    struct Kept : host::SlotBase {
        id string = nullptr;
        ~Kept() override { host::release(string); }
    };
    id& string = host::processState<Kept>().string;
    if (!string) string = host::retain(ns::string(Text.text));
    return string;
}

// A filter of the given type, made through the class "CAFilter".
inline id filterOfType(id type) { return send<id>(host::classNamed<"CAFilter">(), sel<"filterWithType:">(), type); }

// Layer filters: one "colorInvert" filter, or none; on a layer, or on a view's layer.
inline void invertLayer(id layer) {
    if (layer) send<void>(layer, sel<"setFilters:">(), ns::array({filterOfType(keptString<"colorInvert">())}));
}
inline void clearLayerFilters(id layer) {
    static SEL setFilters = sel("setFilters:");
    send<void>(layer, setFilters, static_cast<id>(nullptr));
}
inline void invertView(id view) { invertLayer(layerOf(view)); }
// Text reads when it reaches 4.5:1 on its ground (the accessibility level
// for body text); text lifted because it did not aims at 5:1, which leaves
// room for thin strokes' anti-aliased edges.
inline constexpr double kReadableRatio = 4.5;
inline constexpr double kLiftedRatio = 5.0;
// How much to lift `text` on `ground`: none when it reads already.
inline double readableLift(const color::RGBA& text, const color::RGBA& ground) {
    if (color::contrastRatio(text, ground) >= kReadableRatio) return 0;
    return color::liftToRead(text, ground, kLiftedRatio);
}

// The red, green, blue and alpha of a colour, as `color::components` reads
// them (zeros for none). The rules test the same colours (the profile's, the
// shared white, the colours an application keeps giving its views) many times
// in every layout pass and colour call, so each process keeps the components
// of the colours it read lately, by colour, two to a set (a new one goes
// first, the one it displaces second). Only plain "UIColor" objects are kept:
// they never change, and holding them keeps their addresses from coming back
// as other colours; any other object is asked every time.
struct KeptComponents : host::SlotBase {
    struct Entry {
        id colour = nullptr;  // retained
        color::RGBA rgba;
    };
    static constexpr std::size_t kSets = 64;
    Entry entries[kSets * 2];
    ~KeptComponents() override {
        for (Entry& e : entries) host::release(e.colour);
    }
    Entry* set(id colour) {
        auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(colour));
        return &entries[((bits * 0x9E3779B97F4A7C15ull) >> 58) * 2];
    }
    // Reads the colour's components, and keeps them when it is a plain colour.
    [[gnu::noinline]] color::RGBA read(Entry* pair, id colour) {
        color::RGBA rgba = color::components(colour);
        if (host::detail::classOfObject(colour) != host::classNamed<"UIColor">()) return rgba;
        id dropped = pair[1].colour;
        pair[1] = pair[0];
        pair[0] = {host::retain(colour), rgba};
        host::release(dropped);
        return rgba;
    }
};
inline color::RGBA components(id colour) {
    if (!colour) return {};
    KeptComponents& kept = host::processState<KeptComponents>();
    KeptComponents::Entry* pair = kept.set(colour);
    if (pair[0].colour == colour) [[likely]]
        return pair[0].rgba;
    if (pair[1].colour == colour) return pair[1].rgba;
    return kept.read(pair, colour);
}

// One "colorBrightness" filter, adding `amount` to each colour component of
// the layer's content.
inline void brightenLayer(id layer, double amount) {
    if (!layer) return;
    id filter = filterOfType(keptString<"colorBrightness">());
    send<void>(filter, sel<"setValue:forKey:">(), ns::numberWithDouble(amount), keptString<"inputAmount">());
    send<void>(layer, sel<"setFilters:">(), ns::array({filter}));
}
inline void clearViewFilters(id view) { clearLayerFilters(layerOf(view)); }

// What one view's layout pass has found out so far, handed from one
// replacement to the next within the pass. Where Blanket and the main group
// both replace a view's layout, each asked the same questions at every pass,
// one right after the other (the background, whether the label sits in an
// inverted view, whether it listens). The replacement that starts the pass
// opens a record around the layout it displaced; the ones inside fill it with
// what they found and did not change afterwards, and the later ones take the
// answers from it. A record belongs to one view and one layout call; records
// of nested layouts stack, and only the innermost one is asked or filled.
class LayoutRecord {
public:
    explicit LayoutRecord(id view) : view_(view), outer_(current()) { current() = this; }
    // A view's layout may run the layout of its superclass's rules inside
    // (a label's that of plain views): what they found about listening holds
    // for the record around them too.
    ~LayoutRecord() {
        current() = outer_;
        if (listens && outer_ && outer_->view_ == view_) outer_->listens = true;
    }
    LayoutRecord(const LayoutRecord&) = delete;
    LayoutRecord& operator=(const LayoutRecord&) = delete;

    // The innermost open record, when it is `view`'s; none otherwise.
    static LayoutRecord* of(id view) {
        LayoutRecord* r = current();
        return r && r->view_ == view ? r : nullptr;
    }

    // The background as the view's getter answered it, and whether that is a
    // light colour (each of red, green and blue above 0.9): unknown (-1), no
    // (0) or yes (1).
    bool backgroundKnown = false;
    id background = nullptr;
    int lightBackground = -1;
    // The text colour a label's rule last showed in this pass with no lift,
    // when nothing changed the label's text or filters since.
    id textShown = nullptr;
    // Whether a superview near the label is one another group inverts:
    // unknown (-1), no (0) or yes (1).
    int insideInverted = -1;
    // The label holds its first text colour (`origColor`) and listens.
    bool styled = false;
    // The view listens for the switch: a replacement inside registered it.
    bool listens = false;

private:
    static LayoutRecord*& current() {
        static thread_local LayoutRecord* open = nullptr;
        return open;
    }
    id view_;
    LayoutRecord* outer_;
};

// Notes `colour` as the answer of `view`'s background getter in its open
// layout record, with whether it is light when that was found (-1 when not).
inline void noteLayoutBackground(id view, id colour, int light) {
    if (LayoutRecord* r = LayoutRecord::of(view)) {
        r->background = colour;
        r->backgroundKnown = true;
        r->lightBackground = light;
    }
}

// Notes in `view`'s open layout record that it listens for the switch.
inline void noteListening(id view) {
    if (LayoutRecord* r = LayoutRecord::of(view)) r->listens = true;
}

// The Eclipse guard: true when the outside add-on Eclipse is installed and
// has taken `object` over, so the replacement must do nothing more.
inline bool eclipsed(id object) {
    if (!appState().eclipseX || !object) return false;
    static SEL s = sel("eclipsed");
    return host::respondsTo(object, s) && send<bool>(object, s);
}

}  // namespace umbraneapps::views

namespace umbraneapps::colours {

inline id primary() { return profileColour(ProfileColour::Primary); }
inline id secondary() { return profileColour(ProfileColour::Secondary); }
inline id text() { return profileColour(ProfileColour::Text); }
inline id tint() { return profileColour(ProfileColour::Tint); }
inline id secondaryText() { return profileColour(ProfileColour::SecondaryText); }

}  // namespace umbraneapps::colours

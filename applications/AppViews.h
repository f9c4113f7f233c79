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

namespace umbraneapps::views {

using namespace ::views;

// Dark mode as the main file's replacements see it.
inline bool dark() { return appState().darkModeEnabled; }

// Layer filters: one "colorInvert" filter made through the class "CAFilter",
// or none; on a layer, or on a view's layer.
inline void invertLayer(id layer) {
    static SEL filterWithType = sel("filterWithType:"), setFilters = sel("setFilters:");
    if (!layer) return;
    id filter = send<id>(host::lookUpClass("CAFilter"), filterWithType, ns::string("colorInvert"));
    send<void>(layer, setFilters, ns::array({filter}));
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

// One "colorBrightness" filter, adding `amount` to each colour component of
// the layer's content.
inline void brightenLayer(id layer, double amount) {
    static SEL filterWithType = sel("filterWithType:"), setValueForKey = sel("setValue:forKey:"),
               setFilters = sel("setFilters:");
    if (!layer) return;
    id filter = send<id>(host::lookUpClass("CAFilter"), filterWithType, ns::string("colorBrightness"));
    send<void>(filter, setValueForKey, ns::numberWithDouble(amount), ns::string("inputAmount"));
    send<void>(layer, setFilters, ns::array({filter}));
}
inline void clearViewFilters(id view) { clearLayerFilters(layerOf(view)); }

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

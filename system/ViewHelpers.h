// Small helpers the theming hooks share: reaching host sub-views by instance
// variable or accessor (none when missing), handing objects the dark-mode
// state, and the common view setters.
#pragma once

#include "common/Color.h"
#include "common/Host.h"
#include "common/Send.h"
#include "system/Settings.h"

namespace umbranexi::views {

inline bool dark() { return settings().darkModeEnabled; }

// The host sub-view stored in instance variable `name`, or none.
inline id iv(id object, const char* name) { return host::ivar(object, name); }
// The result of an accessor, or none when the object lacks it.
inline id get(id object, const char* getter) {
    SEL s = sel(getter);
    return object && host::respondsTo(object, s) ? send<id>(object, s) : nullptr;
}

inline void setState(id object, bool on) {
    static SEL s = sel("setDarkModeEnabled:");
    send<void>(object, s, on);
}
// Hands the library's current dark-mode state to the object.
inline void handState(id object) { setState(object, dark()); }

inline void setFlag(id object, const char* setter, bool value) { send<void>(object, sel(setter), value); }
inline void setBackground(id view, id colour) {
    static SEL s = sel("setBackgroundColor:");
    send<void>(view, s, colour);
}
inline void setAlpha(id view, double alpha) {
    static SEL s = sel("setAlpha:");
    send<void>(view, s, alpha);
}
inline void setHidden(id view, bool hidden) {
    static SEL s = sel("setHidden:");
    send<void>(view, s, hidden);
}
inline id layerOf(id view) {
    static SEL s = sel("layer");
    return send<id>(view, s);
}
// White text in dark mode, black in light mode.
inline id textColour(bool darkLook) { return darkLook ? color::whiteColor() : color::black(); }

}  // namespace umbranexi::views

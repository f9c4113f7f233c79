// Small helpers every theming hook shares, in either library: reaching host
// sub-views by instance variable or accessor (none when missing), the common
// view setters, and the substitute backdrop a view keeps. Whether dark mode is
// on is each library's own business, so the dark test is not here.
#pragma once

#include "common/Color.h"
#include "common/Host.h"
#include "common/Send.h"

#include <initializer_list>

namespace views {

// The host sub-view stored in instance variable `name`, or none.
inline id iv(id object, const char* name) { return host::ivar(object, name); }
// The result of an accessor, or none when the object (or the accessor) is missing.
inline id get(id object, const char* getter) {
    SEL s = sel(getter);
    return object && host::respondsTo(object, s) ? send<id>(object, s) : nullptr;
}
// The object at the end of a chain of accessors ("headerView", "artworkView"),
// or none as soon as a link is missing.
inline id follow(id object, std::initializer_list<const char*> getters) {
    for (const char* getter : getters) object = get(object, getter);
    return object;
}

// Hands a dark-mode state to an object that takes part in switching.
inline void setState(id object, bool on) {
    static SEL s = sel("setDarkModeEnabled:");
    send<void>(object, s, on);
}

inline void setFlag(id object, const char* setter, bool value) { send<void>(object, sel(setter), value); }
inline void setBackground(id view, id colour) {
    static SEL s = sel("setBackgroundColor:");
    send<void>(view, s, colour);
}
inline void setTint(id view, id colour) {
    static SEL s = sel("setTintColor:");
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
// The dark backdrop a hook laid over or under the view in place of its own
// background (its generated `substitutedBackdropView`), or none yet.
inline id substituteOf(id view) {
    static SEL s = sel("substitutedBackdropView");
    return send<id>(view, s);
}
// A grey of fixed level and alpha (`colorWithWhite:alpha:`), made once per
// process and kept for its life: for the constant colours that rules give or
// answer on every call, which would otherwise make a new colour each time.
// Colours are immutable, so one object serves every caller.
template <double Level, double Alpha>
id keptWhite() {
    struct Kept : host::SlotBase {
        id colour = nullptr;
        ~Kept() override { host::release(colour); }
    };
    id& colour = host::processState<Kept>().colour;
    if (!colour) colour = host::retain(color::white(Level, Alpha));
    return colour;
}

// White text in dark mode, black in light mode.
inline id textColour(bool darkLook) { return darkLook ? color::whiteColor() : color::black(); }

}  // namespace views

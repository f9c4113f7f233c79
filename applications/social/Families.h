// What the package manager's, Instagram's and Messenger's files share beyond
// the families of every outside application: the label family (white text
// while dark and the label's first colour again when light, on transparent
// ground; Instagram's and Messenger's version leaves mid-tone text such as
// grey captions and timestamps as it is and only clears its filters, Cydia's
// whitens every label), and the views both social files invert or reach.
#pragma once

#include "applications/thirdparty/ThirdParty.h"

namespace umbraneapps::social {

namespace labels {

using namespace thirdparty;

template <Flag F, bool MidTone>
void layoutSubviews(id self, SEL cmd) {
    hooks::previous<&layoutSubviews<F, MidTone>>(self, cmd);
    if (!origColor(self)) setOrigColor(self, textColourOf(self));
    listener::registerNotificationListener(self);
    if (MidTone && isMidTone(textColourOf(self))) clearViewFilters(self);
    else if (dark<F>()) setTextColour(self, color::whiteColor());
}
template <Flag F, bool MidTone>
void enableNotification(id self, SEL, id) {
    if (MidTone && isMidTone(textColourOf(self))) clearViewFilters(self);
    else setTextColour(self, color::whiteColor());
}
template <Flag F, bool MidTone>
void disableNotification(id self, SEL, id) {
    setTextColour(self, origColor(self));
}
template <Flag F, bool MidTone>
void setTextColor(id self, SEL cmd, id colour) {
    hooks::previous<&setTextColor<F, MidTone>>(self, cmd, origColor(self) && dark<F>() ? color::whiteColor() : colour);
}
template <Flag F, bool MidTone>
id textColor(id self, SEL cmd) {
    return hooks::previous<&textColor<F, MidTone>>(self, cmd);
}
template <Flag F, bool MidTone>
void setBackgroundColor(id self, SEL cmd, id) {
    hooks::previous<&setBackgroundColor<F, MidTone>>(self, cmd, transparentBlack());
}
template <Flag F, bool MidTone>
id backgroundColor(id, SEL) {
    return transparentBlack();
}

}  // namespace labels

// UILabel: the family above on the file's flag `F`.
template <thirdparty::Flag F, bool MidTone>
void installLabelFamily(hooks::Group& g) {
    constexpr const char* c = "UILabel";
    g.properties(c, {"hasChangeListener"}, {"origColor"})
        .template hook<&labels::layoutSubviews<F, MidTone>>(c, "layoutSubviews")
        .template add<&labels::enableNotification<F, MidTone>>(c, "enableNotification:")
        .template add<&labels::disableNotification<F, MidTone>>(c, "disableNotification:")
        .template hook<&labels::setTextColor<F, MidTone>>(c, "setTextColor:")
        .template hook<&labels::textColor<F, MidTone>>(c, "textColor")
        .template hook<&labels::setBackgroundColor<F, MidTone>>(c, "setBackgroundColor:")
        .template hook<&labels::backgroundColor<F, MidTone>>(c, "backgroundColor");
}

// The view stored in instance variable `name`; none when the object lacks
// the variable or holds something other than a view there.
inline id subviewAt(id object, const char* name) {
    id value = views::iv(object, name);
    Class view = host::lookUpClass("UIView");
    return value && view && host::isKindOf(value, view) ? value : nullptr;
}

namespace detail {
template <thirdparty::Flag F, int N>
void InvertedWhileDark_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&InvertedWhileDark_layoutSubviews<F, N>>(self, cmd);
    if (thirdparty::dark<F>()) thirdparty::invertView(self);
}
}  // namespace detail

// `className`'s layout: inverted while dark. `N` tells apart the classes of
// one file that inherit from one another.
template <thirdparty::Flag F, int N = 0>
void installInvertedWhileDark(hooks::Group& g, const char* className) {
    g.hook<&detail::InvertedWhileDark_layoutSubviews<F, N>>(className, "layoutSubviews");
}

}  // namespace umbraneapps::social

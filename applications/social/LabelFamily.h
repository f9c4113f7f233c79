// The label family of the package manager's, Instagram's and Messenger's
// files: white text while dark and the label's first colour again when
// light, on transparent ground. Instagram's and Messenger's version leaves
// mid-tone text (grey captions, timestamps) as it is and only clears its
// filters; Cydia's whitens every label.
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
    if (MidTone && isMidTone(textColourOf(self))) clearFilters(self);
    else if (dark<F>()) setTextColour(self, color::whiteColor());
}
template <Flag F, bool MidTone>
void enableNotification(id self, SEL, id) {
    if (MidTone && isMidTone(textColourOf(self))) clearFilters(self);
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

}  // namespace umbraneapps::social

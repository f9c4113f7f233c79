// The crash-log viewer's file: the third initialiser of the library. Tables
// and cells in the profile's primary colour, white text except mid-tone text,
// hairlines in primary at every layout pass.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "applications/thirdparty/ThirdParty.h"

namespace umbraneapps::crashreporter {

namespace {

using namespace thirdparty;

// The switch every row in this file reads: `dark<kFlag>()` and each install template below take
// this one member, and so does `initialise`.
constexpr Flag kFlag = &AppState::enableCrashReporter;

// Both switch callbacks ignore their string argument and only turn the listener on or off.
void enableDarkCrash(const char*) { listenerEnable(); }
void disableDarkCrash(const char*) { listenerDisable(); }

// --- labels: white text while dark, mid-tone text left as it is ------------------------

void Label_layoutSubviews(id self, SEL cmd) {
    // The previous layout runs first, so the colour recorded next is the one the label shows after
    // its own layout.
    hooks::previous<&Label_layoutSubviews>(self, cmd);
    // Only the first pass records a colour; later passes keep it, so the disable handler always
    // returns the label to that first colour.
    if (!origColor(self)) setOrigColor(self, textColourOf(self));
    listener::registerNotificationListener(self);
    // Mid-tone text keeps its colour and only has its view filters cleared; any other text turns
    // white while dark.
    if (isMidTone(textColourOf(self))) clearViewFilters(self);
    else if (dark<kFlag>()) setTextColour(self, color::whiteColor());
}
void Label_enableNotification(id self, SEL, id) {
    if (isMidTone(textColourOf(self))) clearViewFilters(self);
    else setTextColour(self, color::whiteColor());
}
void Label_disableNotification(id self, SEL, id) {
    // Mid-tone text is left as it is, since enabling never changed it.
    if (!isMidTone(textColourOf(self))) setTextColour(self, origColor(self));
}
void Label_setTextColor(id self, SEL cmd, id colour) {
    // A label that has not yet been laid out has no recorded colour, so the colour it is given
    // passes unchanged even while dark.
    if (origColor(self) && !isMidTone(colour) && dark<kFlag>()) colour = color::whiteColor();
    hooks::previous<&Label_setTextColor>(self, cmd, colour);
}
id Label_textColor(id self, SEL cmd) {
    if (!origColor(self)) return hooks::previous<&Label_textColor>(self, cmd);
    id shown = hooks::previous<&Label_textColor>(self, cmd);
    // Calls the previous getter a second time to return the stored colour when the text is
    // mid-tone or dark mode is off.
    if (isMidTone(shown) || !dark<kFlag>()) return hooks::previous<&Label_textColor>(self, cmd);
    return color::whiteColor();
}
void Label_setBackgroundColor(id self, SEL cmd, id) {
    // Whatever colour is given, the label stores transparent black, in both modes, and the getter
    // below answers the same.
    hooks::previous<&Label_setBackgroundColor>(self, cmd, transparentBlack());
}
id Label_backgroundColor(id, SEL) { return transparentBlack(); }

// --- plain views: hairlines in primary, in both modes ----------------------------------

void View_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&View_layoutSubviews>(self, cmd);
    // Runs in light mode too, so hairlines stay primary in both modes.
    if (isHairline(self)) setBackground(self, colours::primary());
}

void install(hooks::Group& g) {
    installStatusBarTrio<kFlag>(g);
    installTableView<kFlag>(g);
    installHeaderFooterBackground<kFlag>(g);
    installCellContentView<kFlag>(g);
    installTableViewCell<kFlag>(g);
    // The `origColor` property holds the colour recorded at first layout; the handlers after it
    // read it back.
    g.properties("UILabel", {"hasChangeListener"}, {"origColor"})
        .hook<&Label_layoutSubviews>("UILabel", "layoutSubviews")
        .add<&Label_enableNotification>("UILabel", "enableNotification:")
        .add<&Label_disableNotification>("UILabel", "disableNotification:")
        .hook<&Label_setTextColor>("UILabel", "setTextColor:")
        .hook<&Label_textColor>("UILabel", "textColor")
        .hook<&Label_setBackgroundColor>("UILabel", "setBackgroundColor:")
        .hook<&Label_backgroundColor>("UILabel", "backgroundColor");
    g.hook<&View_layoutSubviews>("UIView", "layoutSubviews");
    installViewBackgroundRule<kFlag>(g);
    installSeparatorView<kFlag>(g);
}

}  // namespace

}  // namespace umbraneapps::crashreporter

namespace umbraneapps {

void initialiseCrashReporter() {
    using namespace crashreporter;
    // Passes the flag, the two switch callbacks, an admission limited to the single name given,
    // and `install`, which adds this file's rows.
    thirdparty::initialise(kFlag, &enableDarkCrash, &disableDarkCrash, thirdparty::Admission::only("crash-reporter"),
                           &install);
}

}  // namespace umbraneapps

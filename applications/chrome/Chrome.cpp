// The Chrome file: the second initialiser of the library. It darkens the
// web browser Chrome: pages get the dark style sheet, the bottom toolbar a
// dark blur with inverted buttons, text and tints turn white, and light or
// hairline backgrounds become the profile's primary colour.
//
// White text and tints are given only while dark: they would vanish on
// Chrome's light surfaces otherwise. A switch off gives back exactly what the
// application (or the host itself) last asked for: the tints and text colours
// the file sets are its own, and only the others are recorded. Views and
// labels follow a switch through handlers of this file's own
// (`chromeEnable:` / `chromeDisable:`), so that the handlers other files add
// to UIView and UILabel stay theirs.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "applications/thirdparty/ThirdParty.h"
#include "common/Foundation.h"

namespace umbraneapps::chrome {

namespace {

using namespace thirdparty;

constexpr Flag kFlag = &AppState::chromeEnabled;
bool dark() { return thirdparty::dark<kFlag>(); }

void enableDarkChrome(const char*) { listenerEnable(); }
void disableDarkChrome(const char*) { listenerDisable(); }

// Tags this file gives the toolbar's blur view and the most-visited icon.
constexpr long kBlurTag = 938;
constexpr long kIconTag = 2313;

long tagOf(id view) { return send<long>(view, sel<"tag">()); }
void setTag(id view, long tag) { send<void>(view, sel<"setTag:">(), tag); }

// A view answers the switch through this file's own handlers, once; its own
// mark, so that it does not stand in for the other files' registrations.
void follow(id view) {
    if (send<bool>(view, sel<"followsChromeSwitch">())) return;
    listener::observe(view, {{"chromeEnable:", listener::kEnableNotification},
                             {"chromeDisable:", listener::kDisableNotification}});
    send<void>(view, sel<"setFollowsChromeSwitch:">(), true);
}

// --- what the application asked for ---------------------------------------------------------

// Set while this file itself gives a view a tint or a label a text colour,
// so that the setters below do not take it for the application's wish.
struct OwnSetting : host::SlotBase {
    int depth = 0;
};
OwnSetting& ownSetting() { return host::processState<OwnSetting>(); }
template <class Set>
void asOwn(Set set) {
    ++ownSetting().depth;
    set();
    --ownSetting().depth;
}
bool askedByOthers() { return ownSetting().depth == 0; }

void setOwnTint(id view, id colour) {
    asOwn([&] { views::setTint(view, colour); });
}
void setOwnTextColour(id label, id colour) {
    asOwn([&] { setTextColour(label, colour); });
}

// The tint last asked for; none (the inherited tint) until one is.
id wantedTint(id view) { return send<id>(view, sel<"chromeTintColor">()); }
void View_setTintColor(id self, SEL cmd, id colour) {
    if (askedByOthers()) send<void>(self, sel<"setChromeTintColor:">(), colour);
    hooks::previous<&View_setTintColor>(self, cmd, colour);
}

// --- every view: white tints while dark ----------------------------------------------------

void View_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&View_layoutSubviews>(self, cmd);
    if (dark()) setOwnTint(self, color::whiteColor());
    follow(self);
}
void View_chromeEnable(id self, SEL, id) { setOwnTint(self, color::whiteColor()); }
void View_chromeDisable(id self, SEL, id) { setOwnTint(self, wantedTint(self)); }

Class uiView() { return host::lookUpClass("UIView"); }
void viewEnable(id self, id note) { hooks::callAs<void>(uiView(), self, sel<"chromeEnable:">(), note); }
void viewDisable(id self, id note) { hooks::callAs<void>(uiView(), self, sel<"chromeDisable:">(), note); }

// --- labels: white text while dark, the application's colour otherwise -------------------

// The colour last asked for, kept apart from `origColor`, which other
// files' label rules capture once.
id wantedColour(id label) { return send<id>(label, sel<"chromeTextColor">()); }
void setWantedColour(id label, id colour) { send<void>(label, sel<"setChromeTextColor:">(), colour); }
// The address field's editor is inverted while dark, which already makes its
// dark text light: white text there would be inverted to black.
bool inFieldEditor(id label) {
    static SEL superview = sel("superview");
    Class editor = host::classNamed<"UIFieldEditor">();
    if (!editor) return false;
    for (id v = send<id>(label, superview); v; v = send<id>(v, superview))
        if (host::isKindOf(v, editor)) return true;
    return false;
}
void Label_setTextColor(id self, SEL cmd, id colour) {
    if (askedByOthers()) setWantedColour(self, colour);
    bool white = dark() && !inFieldEditor(self);
    hooks::previous<&Label_setTextColor>(self, cmd, white ? color::whiteColor() : colour);
}
void Label_chromeEnable(id self, SEL, id note) {
    viewEnable(self, note);
    // A label never given a colour keeps the one it has as its wish.
    if (!wantedColour(self)) setWantedColour(self, textColourOf(self));
    // Set again, so that the setter above decides.
    setOwnTextColour(self, wantedColour(self));
}
void Label_chromeDisable(id self, SEL, id note) {
    viewDisable(self, note);
    if (id wanted = wantedColour(self)) setOwnTextColour(self, wanted);
}

// --- the bottom toolbar and its buttons ---------------------------------------------------------

id darkBlur() { return send<id>(host::lookUpClass("UIBlurEffect"), sel<"effectWithStyle:">(), 2L); }

void darkenToolbar(id self) {
    id blur = views::get(self, "blur");
    if (blur) {
        // The blur's own effect is kept the first time, for light mode.
        if (tagOf(blur) != kBlurTag) send<void>(self, sel<"setOrigEffect:">(), send<id>(blur, sel<"effect">()));
        setTag(blur, kBlurTag);
        send<void>(blur, sel<"setEffect:">(), darkBlur());
    }
    for (id sub : ns::items(send<id>(self, sel<"subviews">())))
        if (tagOf(sub) != kBlurTag) invertView(sub);
}
void lightenToolbar(id self) {
    id blur = views::get(self, "blur");
    if (blur && tagOf(blur) == kBlurTag) send<void>(blur, sel<"setEffect:">(), send<id>(self, sel<"origEffect">()));
    for (id sub : ns::items(send<id>(self, sel<"subviews">())))
        if (tagOf(sub) != kBlurTag) clearViewFilters(sub);
}
void Toolbar_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Toolbar_layoutSubviews>(self, cmd);
    if (dark()) darkenToolbar(self);
}
void Toolbar_chromeEnable(id self, SEL, id note) {
    viewEnable(self, note);
    darkenToolbar(self);
}
void Toolbar_chromeDisable(id self, SEL, id note) {
    viewDisable(self, note);
    lightenToolbar(self);
}

id buttonTint() { return color::white(1.0, 0.75); }
void Button_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Button_layoutSubviews>(self, cmd);
    if (dark()) setOwnTint(self, buttonTint());
}
void Button_chromeEnable(id self, SEL, id note) {
    viewEnable(self, note);
    setOwnTint(self, buttonTint());
}

// --- suggestions on the new-tab page ---------------------------------------------------------------

// The three cell classes are siblings, so one function serves them.
void Suggestion_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Suggestion_layoutSubviews>(self, cmd);
    if (id background = views::iv(self, "_backgroundImageView")) setHidden(background, true);
}
void MostVisited_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&MostVisited_layoutSubviews>(self, cmd);
    if (id icon = views::iv(self, "_iconView")) {
        setTag(icon, kIconTag);
        setOwnTint(icon, colours::primary());
    }
}
void ImageView_setTintColor(id self, SEL cmd, id colour) {
    hooks::previous<&ImageView_setTintColor>(self, cmd, tagOf(self) == kIconTag ? colours::primary() : colour);
}

// --- the address field's editor: inverted while dark ----------------------------------------------

void FieldEditor_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&FieldEditor_layoutSubviews>(self, cmd);
    dark() ? invertView(self) : clearViewFilters(self);
}
void FieldEditor_chromeEnable(id self, SEL, id note) {
    viewEnable(self, note);
    invertView(self);
}
void FieldEditor_chromeDisable(id self, SEL, id note) {
    viewDisable(self, note);
    clearViewFilters(self);
}

void install(hooks::Group& g) {
    installStatusBarTrio<kFlag>(g);
    installWKWebView<kFlag>(g);

    g.hook<&Toolbar_layoutSubviews>("SecondaryToolbarView", "layoutSubviews")
        .add<&Toolbar_chromeEnable>("SecondaryToolbarView", "chromeEnable:")
        .add<&Toolbar_chromeDisable>("SecondaryToolbarView", "chromeDisable:")
        .objectProperty("SecondaryToolbarView", "origEffect");
    g.hook<&Button_layoutSubviews>("ToolbarButton", "layoutSubviews")
        .add<&Button_chromeEnable>("ToolbarButton", "chromeEnable:");

    g.hook<&View_layoutSubviews>("UIView", "layoutSubviews");
    installViewBackgroundRule<kFlag>(g);
    g.hook<&View_setTintColor>("UIView", "setTintColor:")
        .add<&View_chromeEnable>("UIView", "chromeEnable:")
        .add<&View_chromeDisable>("UIView", "chromeDisable:")
        .properties("UIView", {"hasChangeListener", "followsChromeSwitch"}, {"origColor", "chromeTintColor"});

    g.hook<&Label_setTextColor>("UILabel", "setTextColor:")
        .add<&Label_chromeEnable>("UILabel", "chromeEnable:")
        .add<&Label_chromeDisable>("UILabel", "chromeDisable:")
        .properties("UILabel", {"hasChangeListener"}, {"origColor", "chromeTextColor"});

    for (const char* cell :
         {"ContentSuggestionsCell", "ContentSuggestionsArticlesHeaderCell", "ContentSuggestionsFooterCell"})
        g.hook<&Suggestion_layoutSubviews>(cell, "layoutSubviews");
    g.hook<&MostVisited_layoutSubviews>("ContentSuggestionsMostVisitedActionCell", "layoutSubviews");
    g.hook<&ImageView_setTintColor>("UIImageView", "setTintColor:");

    g.hook<&FieldEditor_layoutSubviews>("UIFieldEditor", "layoutSubviews")
        .add<&FieldEditor_chromeEnable>("UIFieldEditor", "chromeEnable:")
        .add<&FieldEditor_chromeDisable>("UIFieldEditor", "chromeDisable:");

    installCellContentView<kFlag>(g);
}

}  // namespace

}  // namespace umbraneapps::chrome

namespace umbraneapps {

void initialiseChrome() {
    using namespace chrome;
    thirdparty::initialise(kFlag, &enableDarkChrome, &disableDarkChrome,
                           thirdparty::Admission::only("com.google.chrome.ios"), &install);
}

}  // namespace umbraneapps

// The Blanket file: the first initialiser of the library. It gives a dark
// look to the applications the user picked that no other file looks after
// (in practice those of other makers): light surfaces become the profile's
// primary colour, text turns white and labels lose their backgrounds, on the
// generic UIKit building blocks and a few classes of other makers' kits.
//
// Its replacements are installed first, so where the main group replaces the
// same method in the same application, the main group's runs on top and calls
// these as what it displaced; the change-listener methods added here serve
// both groups.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "applications/thirdparty/ThirdParty.h"
#include "common/Foundation.h"
#include "common/NotificationNames.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace umbraneapps::blanket {

namespace {

using namespace thirdparty;

constexpr Flag kFlag = &AppState::enableBlanket;
bool dark() { return thirdparty::dark<kFlag>(); }

void enableDarkBlanket(const char*) { switchTo<kFlag>(true); }
void disableDarkBlanket(const char*) { switchTo<kFlag>(false); }

constexpr std::array<std::string_view, 25> kExcluded = {
    "com.google.chrome.ios",     "crash-reporter",        "com.morvath.Cydia",       "com.apple.store.Jolly",
    "com.facebook.Facebook",     "com.burbn.instagram",   "com.facebook.Messenger",  "com.apple.Preferences",
    "com.apple.mobilemail",      "com.apple.mobilecal",   "com.apple.mobileslideshow", "com.apple.Maps",
    "com.apple.weather",         "com.apple.Home",        "com.apple.stocks",        "com.apple.tv",
    "com.apple.AppStore",        "com.apple.iBooks",      "com.apple.Health",        "com.apple.Passbook",
    "com.apple.mobilephone",     "com.apple.MobileAddressBook", "com.apple.mobilesafari", "com.apple.Music",
    "is.workflow.my.app",
};

// Views whose own rows or whose application look after their background.
constexpr std::array<std::string_view, 5> kKeepsBackground = {
    "SKUIAttributedStringView", "UICollection", "IGCoreTextView", "TweetDetailsAttributedTextCell",
    "IGMainAppHeaderView",
};
// Views the library's other groups darken by inverting them, at layout,
// after this file's rule has run: they keep their light ground, which a
// primary one would invert to a light one (Messages' app strip, alert actions).
constexpr std::array<std::string_view, 2> kInvertedElsewhere = {"CKBrowser", "_UIAlertControllerActionView"};

bool lightBackground(id colour) { return isLight(colour, kBlanketLight); }
id transparentWhite() { return views::keptWhite<1.0, 0.0>(); }

// --- the status-bar window: also told of a switch by the distributed centre ---------------------

// Once per window, beside its registration. The window keeps a mark of its own
// for it: the layout it inherits from UIView may have registered it already.
void observeDistributedOnce(id window) {
    if (send<bool>(window, sel<"observesDistributedSwitch">())) return;
    host::distributedObserveObject(window, sel<"notificationEvent:">(), nullptr);
    send<void>(window, sel<"setObservesDistributedSwitch:">(), true);
}
void Window_notificationEvent(id, SEL, id note) {
    std::string name = ns::utf8(send<id>(note, sel<"name">()));
    if (name == names::kApplicationsEnable) switchTo<kFlag>(true);
    else if (name == names::kApplicationsDisable) switchTo<kFlag>(false);
}

// --- search bars, other makers' kits ---------------------------------------------------------------

void SearchBar_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&SearchBar_layoutSubviews>(self, cmd);
    send<void>(self, sel<"setBarStyle:">(), dark() ? 1L : 0L);
}

id Scheme_black(id, SEL) { return color::black(); }

void AttributedString_darken(id self) {
    invertView(self);
    setTextColour(self, color::black());
}
void AttributedString_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&AttributedString_layoutSubviews>(self, cmd);
    if (dark()) AttributedString_darken(self);
    listener::registerNotificationListener(self);
}
void AttributedString_enableNotification(id self, SEL, id) { AttributedString_darken(self); }
void AttributedString_disableNotification(id self, SEL, id) { clearViewFilters(self); }
void AttributedString_setBackgroundColor(id self, SEL cmd, id) {
    hooks::previous<&AttributedString_setBackgroundColor>(self, cmd, transparentWhite());
}
id AttributedString_backgroundColor(id, SEL) { return transparentWhite(); }

void DiscoverFeed_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&DiscoverFeed_layoutSubviews>(self, cmd);
    if (dark()) setBackground(self, colours::primary());
}
void DiscoverFeed_setBackgroundColor(id self, SEL cmd, id) {
    hooks::previous<&DiscoverFeed_setBackgroundColor>(self, cmd, opaqueBlack());
}
id DiscoverFeed_backgroundColor(id, SEL) { return opaqueBlack(); }

// Gradient overlays stay hidden, in either mode. The two classes are siblings;
// each still gets its own function.
template <int N>
void Gradient_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Gradient_layoutSubviews<N>>(self, cmd);
    setHidden(self, true);
}
bool Gradient_hidden(id, SEL) { return true; }

// The date picker's and the reminder footer's ground: primary while dark.
template <int N>
void Primary_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Primary_layoutSubviews<N>>(self, cmd);
    if (dark()) setBackground(self, colours::primary());
}
template <int N>
void Primary_setBackgroundColor(id self, SEL cmd, id colour) {
    hooks::previous<&Primary_setBackgroundColor<N>>(self, cmd, dark() ? colours::primary() : colour);
}

// --- plain views: light grounds become primary ------------------------------------------------------

// A view's first background, the one a switch off gives back. Kept under a
// name of its own: labels and text views record their first text colour as
// `origColor`, and the main group, where it themes the same application,
// reads a view's `origColor` as "was given the shared white".
//
// Where the main group themes the application too, its replacements run
// first: they hand this one the primary colour in place of the shared white
// the application gave (keeping that white as the view's `origColor`, so that
// record, when there is one, is the colour to return to), and give some views
// primary of their own while dark. Primary set while dark is the library's
// colour, never the view's own, so it is not recorded.
id firstBackground(id view) {
    if (id white = send<id>(view, sel<"origColor">()); generic::isSharedWhite(white)) return white;
    return send<id>(view, sel<"blanketOrigColor">());
}
// Nothing to keep while none is given.
void keepFirstBackground(id view, id colour) {
    if (!colour || send<id>(view, sel<"blanketOrigColor">())) return;
    if (dark() && color::equal(colour, colours::primary())) return;
    send<void>(view, sel<"setBlanketOrigColor:">(), colour);
}
// Both lists in one, so that the question costs one look at the class.
constexpr auto kLeftAlone = [] {
    std::array<std::string_view, kKeepsBackground.size() + kInvertedElsewhere.size()> all{};
    std::size_t i = 0;
    for (std::string_view part : kKeepsBackground) all[i++] = part;
    for (std::string_view part : kInvertedElsewhere) all[i++] = part;
    return all;
}();
bool keepsOwnBackground(id view) { return generic::nameContainsAny(view, kLeftAlone); }

void View_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&View_layoutSubviews>(self, cmd);
    if (keepsOwnBackground(self)) return;
    id colour = backgroundOf(self);
    if (colour) keepFirstBackground(self, colour);
    if (!dark()) views::noteLayoutBackground(self, colour, -1);
    else if (lightBackground(colour)) setBackground(self, colours::primary());
    else views::noteLayoutBackground(self, colour, 0);
    listener::registerNotificationListener(self);
    views::noteListening(self);
}
// Set again, so that the setter below decides.
void View_enableNotification(id self, SEL, id) { setBackground(self, backgroundOf(self)); }
void View_disableNotification(id self, SEL, id) {
    if (id first = firstBackground(self)) setBackground(self, first);
}
void View_setBackgroundColor(id self, SEL cmd, id colour) {
    if (!keepsOwnBackground(self)) {
        keepFirstBackground(self, colour);
        if (dark() && lightBackground(colour)) colour = colours::primary();
    }
    hooks::previous<&View_setBackgroundColor>(self, cmd, colour);
}

// --- labels and button labels: white text on no ground ------------------------------------------------

// Text inside a view another group inverts keeps the colour it is given:
// white would invert to black on the inverted ground.
// Asked several times in one layout pass of a label (its own rule and the
// setters it calls): the pass's record keeps the first answer.
bool insideInvertedView(id label) {
    views::LayoutRecord* record = views::LayoutRecord::of(label);
    if (record && record->insideInverted >= 0) return record->insideInverted == 1;
    bool inside = false;
    id view = label;
    for (int depth = 0; depth < 4 && view && !inside; ++depth) {
        view = send<id>(view, sel<"superview">());
        inside = view && generic::nameContainsAny(view, kInvertedElsewhere);
    }
    if (record) record->insideInverted = inside ? 1 : 0;
    return inside;
}
bool whiteWhileDark(id label) { return dark() && !insideInvertedView(label); }

// `N` tells UILabel's functions (0) from UIButtonLabel's (1), which run as
// their subclass's previous implementation.
// The pass's record is the main group's where it runs on top, else this one's.
template <int N>
void Label_layoutSubviews(id self, SEL cmd) {
    std::optional<views::LayoutRecord> own;
    if (!views::LayoutRecord::of(self)) own.emplace(self);
    hooks::previous<&Label_layoutSubviews<N>>(self, cmd);
    bool kept = origColor(self) != nullptr;
    if (!kept) {
        id first = textColourOf(self);
        setOrigColor(self, first);
        kept = first != nullptr;
    }
    views::LayoutRecord* record = views::LayoutRecord::of(self);
    if (!record || !record->listens) listener::registerNotificationListener(self);
    if (record) record->styled = kept;
    if (whiteWhileDark(self)) setTextColour(self, color::whiteColor());
}
// Set again where white does not apply, so that the setters decide.
template <int N>
void Label_enableNotification(id self, SEL, id) {
    setTextColour(self, insideInvertedView(self) ? textColourOf(self) : color::whiteColor());
}
// Back to the colour the label had before this file first touched it (black
// when none was recorded), for labels and button labels alike.
template <int N>
void Label_disableNotification(id self, SEL, id) {
    id first = origColor(self);
    setTextColour(self, first ? first : color::black());
}
template <int N>
void Label_setBackgroundColor(id self, SEL cmd, id) {
    hooks::previous<&Label_setBackgroundColor<N>>(self, cmd, transparentBlack());
}
template <int N>
id Label_backgroundColor(id, SEL) {
    return transparentBlack();
}
template <int N>
void Label_setTextColor(id self, SEL cmd, id colour) {
    bool white = dark() && generic::holdsFirstTextColour(self, views::LayoutRecord::of(self)) && !insideInvertedView(self);
    hooks::previous<&Label_setTextColor<N>>(self, cmd, white ? color::whiteColor() : colour);
}
id Label_textColor(id self, SEL cmd) { return hooks::previous<&Label_textColor>(self, cmd); }
id ButtonLabel_textColor(id self, SEL cmd) {
    id first = origColor(self);
    if (!first) return hooks::previous<&ButtonLabel_textColor>(self, cmd);
    return dark() ? color::whiteColor() : first;
}

// The label rows of UILabel (0) and UIButtonLabel (1); only their text colour getters differ.
template <int N, auto TextColour>
void installLabelRows(hooks::Group& g, const char* cls) {
    g.properties(cls, {"hasChangeListener"}, {"origColor"})
        .template hook<&Label_layoutSubviews<N>>(cls, "layoutSubviews")
        .template hook<&Label_setBackgroundColor<N>>(cls, "setBackgroundColor:")
        .template hook<&Label_backgroundColor<N>>(cls, "backgroundColor")
        .template hook<&Label_setTextColor<N>>(cls, "setTextColor:")
        .template hook<TextColour>(cls, "textColor")
        .template add<&Label_enableNotification<N>>(cls, "enableNotification:")
        .template add<&Label_disableNotification<N>>(cls, "disableNotification:");
}

// --- text views: white text on a clear ground while dark -------------------------------------------------

void TextView_darken(id self) {
    clearViewFilters(self);
    setTextColour(self, color::whiteColor());
    setBackground(self, color::clear());
}
void TextView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&TextView_layoutSubviews>(self, cmd);
    if (!origColor(self)) setOrigColor(self, textColourOf(self));
    listener::registerNotificationListener(self);
    if (dark()) TextView_darken(self);
}
void TextView_enableNotification(id self, SEL, id) { TextView_darken(self); }
void TextView_disableNotification(id self, SEL, id) {
    clearViewFilters(self);
    setTextColour(self, origColor(self));
    setBackground(self, color::clear());
}
void TextView_setBackgroundColor(id self, SEL cmd, id colour) {
    hooks::previous<&TextView_setBackgroundColor>(self, cmd, dark() ? transparentBlack() : colour);
}
id TextView_backgroundColor(id self, SEL cmd) {
    if (dark()) return transparentBlack();
    return hooks::previous<&TextView_backgroundColor>(self, cmd);
}
void TextView_setTextColor(id self, SEL cmd, id colour) {
    hooks::previous<&TextView_setTextColor>(self, cmd, dark() && origColor(self) ? color::whiteColor() : colour);
}
id TextView_textColor(id self, SEL cmd) {
    if (dark() && origColor(self)) return color::whiteColor();
    return hooks::previous<&TextView_textColor>(self, cmd);
}

// A collection view keeps its ground: the colour is dropped, not applied.
void Collection_setBackgroundColor(id, SEL, id) {}

void install(hooks::Group& g) {
    installStatusBars<kFlag>(g);
    g.boolProperty("UIStatusBarWindow", "observesDistributedSwitch");
    installStatusBarWindow<kFlag, &observeDistributedOnce>(g);
    g.add<&Window_notificationEvent>("UIStatusBarWindow", "notificationEvent:");

    g.hook<&SearchBar_layoutSubviews>("UISearchBar", "layoutSubviews");

    g.hook<&Scheme_black>("SKUIColorScheme", "primaryTextColor")
        .hook<&Scheme_black>("SKUIColorScheme", "secondaryTextColor")
        .hook<&Scheme_black>("SKUIColorScheme", "highlightedTextColor");

    constexpr const char* attributed = "SKUIAttributedStringView";
    g.properties(attributed, {"hasChangeListener"})
        .hook<&AttributedString_layoutSubviews>(attributed, "layoutSubviews")
        .hook<&AttributedString_setBackgroundColor>(attributed, "setBackgroundColor:")
        .hook<&AttributedString_backgroundColor>(attributed, "backgroundColor")
        .add<&AttributedString_enableNotification>(attributed, "enableNotification:")
        .add<&AttributedString_disableNotification>(attributed, "disableNotification:");

    g.hook<&DiscoverFeed_setBackgroundColor>("SCDiscoverFeedView", "setBackgroundColor:")
        .hook<&DiscoverFeed_backgroundColor>("SCDiscoverFeedView", "backgroundColor")
        .hook<&DiscoverFeed_layoutSubviews>("SCDiscoverFeedView", "layoutSubviews");

    g.hook<&Gradient_layoutSubviews<0>>("SCGradientView", "layoutSubviews")
        .hook<&Gradient_hidden>("SCGradientView", "hidden")
        .hook<&Gradient_hidden>("SCGradientView", "isHidden");
    g.hook<&Gradient_layoutSubviews<1>>("GBTOpenSearchBarGradientView", "layoutSubviews")
        .hook<&Gradient_hidden>("GBTOpenSearchBarGradientView", "hidden")
        .hook<&Gradient_hidden>("GBTOpenSearchBarGradientView", "isHidden");

    g.hook<&Primary_setBackgroundColor<0>>("_UIDatePickerView", "setBackgroundColor:")
        .hook<&Primary_layoutSubviews<0>>("_UIDatePickerView", "layoutSubviews");
    g.hook<&Primary_setBackgroundColor<1>>("RemindersCreationFooterView", "setBackgroundColor:")
        .hook<&Primary_layoutSubviews<1>>("RemindersCreationFooterView", "layoutSubviews");

    g.properties("UIView", {"hasChangeListener"}, {"origColor", "blanketOrigColor"})
        .hook<&View_layoutSubviews>("UIView", "layoutSubviews")
        .hook<&View_setBackgroundColor>("UIView", "setBackgroundColor:")
        .add<&View_enableNotification>("UIView", "enableNotification:")
        .add<&View_disableNotification>("UIView", "disableNotification:");

    installLabelRows<0, &Label_textColor>(g, "UILabel");
    installLabelRows<1, &ButtonLabel_textColor>(g, "UIButtonLabel");

    installWKWebView<kFlag>(g);
    installUIWebView<kFlag, FinishSheet::Translucent>(g);

    g.hook<&Collection_setBackgroundColor>("UICollectionView", "setBackgroundColor:");

    g.properties("UITextView", {"hasChangeListener"}, {"origColor"})
        .hook<&TextView_layoutSubviews>("UITextView", "layoutSubviews")
        .hook<&TextView_setBackgroundColor>("UITextView", "setBackgroundColor:")
        .hook<&TextView_backgroundColor>("UITextView", "backgroundColor")
        .hook<&TextView_setTextColor>("UITextView", "setTextColor:")
        .hook<&TextView_textColor>("UITextView", "textColor")
        .add<&TextView_enableNotification>("UITextView", "enableNotification:")
        .add<&TextView_disableNotification>("UITextView", "disableNotification:");

    installSeparatorView<kFlag>(g);
    installTableView<kFlag>(g);
    installHeaderFooterBackground<kFlag>(g);
    installCellContentView<kFlag>(g);
    installTableViewCell<kFlag>(g);
}

}  // namespace

}  // namespace umbraneapps::blanket

namespace umbraneapps {

void initialiseBlanket() {
    using namespace blanket;
    thirdparty::initialise(kFlag, &enableDarkBlanket, &disableDarkBlanket, thirdparty::Admission::except(kExcluded),
                           &install);
}

}  // namespace umbraneapps

// What the files that theme one outside application each (Blanket, Chrome,
// the crash-log viewer, Cydia, Instagram, Messenger) share: the colour rules,
// the status-bar trio, the table family and the initialiser's five steps.
//
// Every hook piece is a template on the file's own dark-mode flag
// (`&AppState::enableBlanket`, ...): each file installs functions of its own,
// so its hook records are its own (`hooks::previous` finds the right one when
// a file and the main group replace the same method) and its replacements read
// only its own flag. A file's install function reads like its table:
//
//   void install(hooks::Group& g) {
//       thirdparty::installStatusBarTrio<&AppState::chromeEnabled>(g);
//       thirdparty::installTableView<&AppState::chromeEnabled>(g);
//       ...
//   }
//
// and its initialiser is one call:
//
//   thirdparty::initialise(&AppState::chromeEnabled, &enableDarkChrome, &disableDarkChrome,
//                          thirdparty::Admission::only("com.google.chrome.ios"), &install);
#pragma once

#include "applications/AppState.h"
#include "applications/AppViews.h"
#include "applications/generic/StatusBar.h"
#include "applications/generic/Styling.h"
#include "applications/web/WebInjection.h"
#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Hooks.h"
#include "common/Host.h"

#include <span>
#include <string>
#include <string_view>

namespace umbraneapps::thirdparty {

// A file's own dark-mode flag.
using Flag = bool AppState::*;

template <Flag F>
bool dark() {
    return appState().*F;
}

// A Darwin switch: the file's flag first, then the shared listener's local
// notifications. Objects restyle themselves in the order the local centre
// calls them, so the flag must not wait for the status-bar window's handler:
// whatever runs before it would still see the old mode.
template <Flag F>
void switchTo(bool on) {
    appState().*F = on;
    on ? listenerEnable() : listenerDisable();
}

// --- rules ---------------------------------------------------------------------

// The light-colour thresholds: Blanket's and Cydia's, and everyone else's.
inline constexpr double kBlanketLight = 0.9;
inline constexpr double kLight = 0.94;

// Light: red, green and blue can be read and each exceeds `threshold` (a
// colour that cannot report them reads as black, so it is never light).
inline bool isLight(id colour, double threshold = kLight) {
    color::RGBA c = views::components(colour);
    return c.r > threshold && c.g > threshold && c.b > threshold;
}
// Hairline: a view exactly half a point high.
inline bool isHairline(id view) { return send<CGRect>(view, sel<"frame">()).size.height == 0.5; }
// Mid-tone text: green strictly between 0.1 and 0.9 (only green is tested).
using generic::isMidTone;

inline id transparentBlack() { return views::keptWhite<0.0, 0.0>(); }
inline id opaqueBlack() { return views::keptWhite<0.0, 1.0>(); }

using views::clearViewFilters;
using views::invertView;
using generic::origColor;
using generic::setOrigColor;
using generic::textColourOf;
using generic::setTextColour;
using views::setAlpha;
using views::setBackground;
using views::setHidden;
inline id backgroundOf(id view) { return generic::background(view); }

using generic::conceal;
using generic::reveal;

// --- the status-bar trio ------------------------------------------------------

// UIStatusBar and UIStatusBar_Modern: white text while dark, registered in
// both modes; the switch handlers set white or the bar's own colour.
template <Flag F>
void installStatusBars(hooks::Group& g) {
    for (const char* bar : {"UIStatusBar", "UIStatusBar_Modern"}) {
        statusbar::installBar<F, statusbar::Guard::None>(g, bar);
        g.objectProperty(bar, "origColor");
    }
}

// UIStatusBarWindow: registered at every layout pass (once), and its switch
// handlers carry the file's flag; `AlsoOnLayout` as in `statusbar::installWindow`.
template <Flag F, void (*AlsoOnLayout)(id) = statusbar::detail::nothingMore>
void installStatusBarWindow(hooks::Group& g) {
    statusbar::installWindow<F, statusbar::Guard::None, AlsoOnLayout>(g);
}

template <Flag F, void (*AlsoOnLayout)(id) = statusbar::detail::nothingMore>
void installStatusBarTrio(hooks::Group& g) {
    installStatusBars<F>(g);
    installStatusBarWindow<F, AlsoOnLayout>(g);
}

// --- the table family -----------------------------------------------------------

// What a table view's `enableNotification:` sets: primary, or opaque black.
enum class TableEnable { Primary, OpaqueBlack };
// What a cell's content view always holds: none, or black.
enum class ContentColour { None, Black };

namespace detail {

template <Flag F>
void Separator_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Separator_layoutSubviews<F>>(self, cmd);
    if (dark<F>()) conceal(self);
    listener::registerNotificationListener(self);
}
template <Flag F>
void Separator_enableNotification(id self, SEL, id) {
    conceal(self);
}
template <Flag F>
void Separator_disableNotification(id self, SEL, id) {
    reveal(self);
}

template <Flag F>
void Table_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Table_layoutSubviews<F>>(self, cmd);
    listener::registerNotificationListener(self);
}
// The first colour set on the table, or read from it, is the one it returns to.
template <Flag F>
void Table_setBackgroundColor(id self, SEL cmd, id colour) {
    if (!origColor(self)) setOrigColor(self, colour);
    hooks::previous<&Table_setBackgroundColor<F>>(self, cmd, dark<F>() ? colours::primary() : colour);
}
template <Flag F>
id Table_backgroundColor(id self, SEL cmd) {
    if (!origColor(self)) setOrigColor(self, hooks::previous<&Table_backgroundColor<F>>(self, cmd));
    if (dark<F>()) return colours::primary();
    return hooks::previous<&Table_backgroundColor<F>>(self, cmd);
}
// Opaque black is stored as it is: the replaced setter would make it primary.
template <Flag F, TableEnable E>
void Table_enableNotification(id self, SEL, id) {
    if constexpr (E == TableEnable::OpaqueBlack)
        hooks::previous<&Table_setBackgroundColor<F>>(self, sel<"setBackgroundColor:">(), opaqueBlack());
    else
        setBackground(self, colours::primary());
}
template <Flag F>
void Table_disableNotification(id self, SEL, id) {
    setBackground(self, origColor(self));
}

template <Flag F, ContentColour C, int N>
void Fixed_setBackgroundColor(id self, SEL cmd, id) {
    hooks::previous<&Fixed_setBackgroundColor<F, C, N>>(self, cmd, C == ContentColour::Black ? color::black() : nullptr);
}
template <Flag F, ContentColour C, int N>
id Fixed_backgroundColor(id, SEL) {
    return C == ContentColour::Black ? color::black() : nullptr;
}

template <Flag F>
void Cell_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Cell_layoutSubviews<F>>(self, cmd);
    if (!origColor(self)) setOrigColor(self, backgroundOf(self));
    listener::registerNotificationListener(self);
}
template <Flag F>
void Cell_setBackgroundColor(id self, SEL cmd, id colour) {
    hooks::previous<&Cell_setBackgroundColor<F>>(self, cmd, dark<F>() ? colours::primary() : colour);
}
template <Flag F>
id Cell_backgroundColor(id self, SEL cmd) {
    if (dark<F>()) return colours::primary();
    return hooks::previous<&Cell_backgroundColor<F>>(self, cmd);
}
template <Flag F>
void Cell_enableNotification(id self, SEL, id) {
    setBackground(self, colours::primary());
}
template <Flag F>
void Cell_disableNotification(id self, SEL, id) {
    setBackground(self, color::whiteColor());
}

}  // namespace detail

// _UITableViewCellSeparatorView: hidden while dark, shown again when light.
template <Flag F>
void installSeparatorView(hooks::Group& g) {
    constexpr const char* c = "_UITableViewCellSeparatorView";
    g.properties(c, {"hasChangeListener"})
        .template hook<&detail::Separator_layoutSubviews<F>>(c, "layoutSubviews")
        .template add<&detail::Separator_enableNotification<F>>(c, "enableNotification:")
        .template add<&detail::Separator_disableNotification<F>>(c, "disableNotification:");
}

// UITableView: primary while dark, its first colour again when light.
template <Flag F, TableEnable E = TableEnable::Primary>
void installTableView(hooks::Group& g) {
    constexpr const char* c = "UITableView";
    g.properties(c, {"hasChangeListener"}, {"origColor"})
        .template hook<&detail::Table_layoutSubviews<F>>(c, "layoutSubviews")
        .template hook<&detail::Table_setBackgroundColor<F>>(c, "setBackgroundColor:")
        .template hook<&detail::Table_backgroundColor<F>>(c, "backgroundColor")
        .template add<&detail::Table_enableNotification<F, E>>(c, "enableNotification:")
        .template add<&detail::Table_disableNotification<F>>(c, "disableNotification:");
}

// _UITableViewHeaderFooterViewBackground: never holds a colour.
template <Flag F>
void installHeaderFooterBackground(hooks::Group& g) {
    constexpr const char* c = "_UITableViewHeaderFooterViewBackground";
    g.properties(c, {"hasChangeListener"}, {"origColor"})
        .template hook<&detail::Fixed_setBackgroundColor<F, ContentColour::None, 0>>(c, "setBackgroundColor:")
        .template hook<&detail::Fixed_backgroundColor<F, ContentColour::None, 0>>(c, "backgroundColor");
}

// UITableViewCellContentView: always holds none (or always black), so the
// cell's own colour shows through.
template <Flag F, ContentColour C = ContentColour::None>
void installCellContentView(hooks::Group& g) {
    constexpr const char* c = "UITableViewCellContentView";
    g.properties(c, {"hasChangeListener"}, {"origColor"})
        .template hook<&detail::Fixed_setBackgroundColor<F, C, 1>>(c, "setBackgroundColor:")
        .template hook<&detail::Fixed_backgroundColor<F, C, 1>>(c, "backgroundColor");
}

// UITableViewCell: primary while dark, white after a switch to light.
template <Flag F>
void installTableViewCell(hooks::Group& g) {
    constexpr const char* c = "UITableViewCell";
    g.properties(c, {"hasChangeListener"}, {"origColor"})
        .template hook<&detail::Cell_layoutSubviews<F>>(c, "layoutSubviews")
        .template hook<&detail::Cell_setBackgroundColor<F>>(c, "setBackgroundColor:")
        .template hook<&detail::Cell_backgroundColor<F>>(c, "backgroundColor")
        .template add<&detail::Cell_enableNotification<F>>(c, "enableNotification:")
        .template add<&detail::Cell_disableNotification<F>>(c, "disableNotification:");
}

// --- the plain-view background rule -----------------------------------------------

// What a hairline view's background becomes while dark.
enum class HairlineColour { Primary, Black };

namespace detail {

template <Flag F, HairlineColour H>
void View_setBackgroundColor(id self, SEL cmd, id colour) {
    if (dark<F>()) {
        if (isLight(colour)) colour = colours::primary();
        if (isHairline(self)) colour = H == HairlineColour::Black ? color::black() : colours::primary();
    }
    hooks::previous<&View_setBackgroundColor<F, H>>(self, cmd, colour);
}

}  // namespace detail

// UIView `setBackgroundColor:`: while dark, a light colour (0.94) becomes
// primary, then a hairline view's colour becomes `H` whatever it was; the
// given colour in light mode.
template <Flag F, HairlineColour H = HairlineColour::Primary>
void installViewBackgroundRule(hooks::Group& g) {
    g.hook<&detail::View_setBackgroundColor<F, H>>("UIView", "setBackgroundColor:");
}

// --- web views ----------------------------------------------------------------------

// Which style sheet a legacy web view's finished load gets.
enum class FinishSheet { Black, Translucent };

namespace detail {

// Only while dark; these files do not consult the web style-sheet setting.
template <Flag F>
void injectLegacy(id webView, id frame, const std::string& script) {
    if (dark<F>()) web::evaluateInLegacyWebView(webView, frame, script);
}

template <Flag F>
void Legacy_didCommit(id self, SEL cmd, id webView, id frame) {
    hooks::previous<&Legacy_didCommit<F>>(self, cmd, webView, frame);
    injectLegacy<F>(webView, frame, web::blackScript());
}
template <Flag F>
void Legacy_didStart(id self, SEL cmd, id webView, id frame) {
    hooks::previous<&Legacy_didStart<F>>(self, cmd, webView, frame);
    injectLegacy<F>(webView, frame, web::blackScript());
}
template <Flag F, FinishSheet S>
void Legacy_didFinish(id self, SEL cmd, id webView, id frame) {
    hooks::previous<&Legacy_didFinish<F, S>>(self, cmd, webView, frame);
    injectLegacy<F>(webView, frame, S == FinishSheet::Black ? web::blackScript() : web::translucentScript());
}
template <Flag F>
void Legacy_didReceiveTitle(id self, SEL cmd, id webView, id title, id frame) {
    hooks::previous<&Legacy_didReceiveTitle<F>>(self, cmd, webView, title, frame);
    injectLegacy<F>(webView, frame, web::blackScript());
}
template <Flag F>
void Legacy_firstLayout(id self, SEL cmd, id frame) {
    hooks::previous<&Legacy_firstLayout<F>>(self, cmd, frame);
    injectLegacy<F>(nullptr, frame, web::blackScript());
}

}  // namespace detail

// WKWebView: the black style sheet at commit, finish, every layout pass and
// before each new load, while dark (the web style-sheet setting is not read).
template <Flag F>
void installWKWebView(hooks::Group& g) {
    web::installInjectionMoments<&dark<F>>(g);
}

// UIWebView: the black style sheet at each load step while dark, the web view
// first and then its frame; the finished load gets `S`.
template <Flag F, FinishSheet S>
void installUIWebView(hooks::Group& g) {
    constexpr const char* c = "UIWebView";
    g.hook<&detail::Legacy_didCommit<F>>(c, "webView:didCommitLoadForFrame:")
        .template hook<&detail::Legacy_didStart<F>>(c, "webView:didStartProvisionalLoadForFrame:")
        .template hook<&detail::Legacy_didFinish<F, S>>(c, "webView:didFinishLoadForFrame:")
        .template hook<&detail::Legacy_didReceiveTitle<F>>(c, "webView:didReceiveTitle:forFrame:")
        .template hook<&detail::Legacy_firstLayout<F>>(c, "webViewMainFrameDidFirstVisuallyNonEmptyLayoutInFrame:");
}

// --- the initialiser ------------------------------------------------------------

// Which bundle identifiers a file admits: exactly one, or all but a list.
class Admission {
public:
    static Admission only(std::string_view identifier) { return Admission(identifier, {}); }
    static Admission except(std::span<const std::string_view> excluded) { return Admission({}, excluded); }
    bool admits(std::string_view bundleIdentifier) const;

private:
    Admission(std::string_view only, std::span<const std::string_view> excluded) : only_(only), excluded_(excluded) {}
    std::string_view only_;
    std::span<const std::string_view> excluded_;
};

// A file's initialiser, in its five steps: register `enable` and `disable`
// for the Darwin switch (in every process); set `*flag` from the settings'
// "enabled" (YES when missing); stop unless `admission` admits the main
// bundle's identifier; stop unless the user's application list holds it;
// install. Returns whether it installed.
bool initialise(Flag flag, host::CenterCallback enable, host::CenterCallback disable, const Admission& admission,
                void (*install)(hooks::Group&));

}  // namespace umbraneapps::thirdparty

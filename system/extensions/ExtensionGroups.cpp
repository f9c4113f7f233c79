/*
 * Restyles views inside small system processes, with one install function per process group. The
 * hooks target common UIKit classes and pick out their views by settings, dark mode or frame size;
 * most call the host's implementation first so their look lies over the host's on each pass.
 * Widget rows invert a layer in dark mode and register for the enable and disable notifications,
 * whose handlers invert or clear it later. Alert rows instead force black backgrounds, a dark blur
 * and white text while enableAlerts is on, whatever the mode, and the notification-extension rows
 * hand out a dark theme object kept in per-process state.
 */
#include "system/extensions/ExtensionGroups.h"

#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "system/StylingRecipes.h"
#include "system/ViewHelpers.h"

namespace umbranexi::extensions {

namespace {

using namespace views;

// Gates the authentication, sharing and share sheet hooks. It is consulted on every call, so each
// pass follows the current setting.
bool alertsOn() { return settings().enableAlerts; }

// Where a replacement that several rows share is installed. Each row takes its
// own instance of the replacement, and with it its own record of what it
// displaced.
enum class At {
    // Values are never read at run time; only their distinctness matters. The same template hooked
    // on UILabel and on UITextView, or in two groups, gets one instantiation for each enumerator.
    WeatherWidget,
    StocksWidget,
    Authentication,
    ShareSheet,
    ShareSheetLabel,
    ShareSheetTextView,
    PhoneBehavior,
    PadBehavior,
    BrowserFooter,
    BrowserCell,
};

CGRect frameOf(id view) {
    static SEL s = sel("frame");
    return send<CGRect>(view, s);
}

// A missing main screen yields a zero size instead of a failure. The share sheet panel test then
// never passes, since no width is below zero.
CGSize screenSize() {
    id screen = send<id>(host::lookUpClass("UIScreen"), sel("mainScreen"));
    return screen ? send<CGRect>(screen, sel("bounds")).size : CGSize{};
}

id rootView(id controller) { return get(controller, "view"); }

// Family W: widgets invert the target's layer in dark mode and follow later switches
// through the enable and disable notifications.
void familyW(id self, id target) {
    // self is the object that registers and later gets the notifications, and target is what
    // changes look: the image view itself, or a controller's root view, matching the View_ and
    // Controller_ handlers. A light pass does not clear filters; that is left to the disable
    // handler.
    if (!settings().enableWidgets) return;
    if (dark()) styling::inverted(target);
    listener::registerNotificationListener(self);
}

// --- Weather (1) and Stocks (7) widgets -------------------------------------------------

template <At N>
void ImageView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ImageView_layoutSubviews<N>>(self, cmd);
    familyW(self, self);
}
template <At N>
void Controller_viewWillAppear(id self, SEL cmd, bool animated) {
    // Runs on each appearance rather than each layout, so in dark mode a controller's root view is
    // inverted again every time it is shown.
    hooks::previous<&Controller_viewWillAppear<N>>(self, cmd, animated);
    familyW(self, rootView(self));
}

// Notification handlers shared by the widget groups. They ignore enableWidgets and the
// notification object, and act on the receiver or, for controllers, on its root view.
void View_invert(id self, SEL, id) { styling::inverted(self); }
void View_clear(id self, SEL, id) { styling::clearFilters(self); }
void Controller_invert(id self, SEL, id) { styling::inverted(rootView(self)); }
void Controller_clear(id self, SEL, id) { styling::clearFilters(rootView(self)); }

// Stocks rows only: each UIButton is inverted on every layout pass, regardless of enableWidgets or
// dark mode, and never registers a listener.
void Button_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Button_layoutSubviews>(self, cmd);
    styling::inverted(self);
}

// --- Reminders widget (6) ---------------------------------------------------------------

void RemindersView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&RemindersView_layoutSubviews>(self, cmd);
    // Only views whose left edge is at 20 points or less are themed. A view at x = 16 is inverted
    // and registered; one at x = 40 returns before either.
    if (frameOf(self).origin.x > 20) return;
    familyW(self, self);
}

// --- CoreAuthUI (2) and share sheet (5) -------------------------------------------------

id darkBlur() { return send<id>(host::lookUpClass("UIBlurEffect"), sel("effectWithStyle:"), 2L); }

template <At N>
void EffectView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&EffectView_layoutSubviews<N>>(self, cmd);
    if (!alertsOn()) return;
    // The effect and a black background are set on every pass while alerts are on, replacing
    // whatever the host chose. Nothing here restores them once the setting is turned off.
    send<void>(self, sel("setEffect:"), darkBlur());
    setBackground(self, color::black());
}

// The backdrop's contents are emptied for good; they are not restored later.
template <At N>
void Backdrop_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Backdrop_layoutSubviews<N>>(self, cmd);
    if (!alertsOn()) return;
    for (id subview : ns::items(get(self, "subviews"))) {
        // Both alpha and hidden are set, so a subview stays invisible even if later code resets
        // only one of the two.
        setAlpha(subview, 0.0);
        setHidden(subview, true);
    }
    setBackground(self, color::black());
}

void AuthLabel_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&AuthLabel_layoutSubviews>(self, cmd);
    if (!alertsOn()) return;
    styling::setText(self, color::whiteColor());
    // The layer's filters and multiply colour are removed after the white is set, since either
    // would change how that white is drawn. nullptr is cast so send receives an id argument.
    id layer = layerOf(self);
    send<void>(layer, sel("setFilters:"), static_cast<id>(nullptr));
    send<void>(layer, sel("setContentsMultiplyColor:"), static_cast<id>(nullptr));
}

template <At N>
void Text_setTextColor(id self, SEL cmd, id colour) {
    // Every colour the host requests becomes white while alerts are on, so later recolouring
    // cannot undo the layout pass's white text. With alerts off the requested colour passes
    // through unchanged.
    hooks::previous<&Text_setTextColor<N>>(self, cmd, alertsOn() ? color::whiteColor() : colour);
}

template <At N>
void Text_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Text_layoutSubviews<N>>(self, cmd);
    if (alertsOn()) styling::setText(self, color::whiteColor());
}

// --- Sharing service (3) ----------------------------------------------------------------

// Device cards fill the screen or are thin strips: those are inverted.
void SharingView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&SharingView_layoutSubviews>(self, cmd);
    if (!alertsOn() || settings().ignoreAirPods) return;
    double screenHeight = screenSize().height;
    double height = frameOf(self).size.height;
    // On a screen 812 points tall, a view 800 tall (above 792) and one 15 tall (below 20) are
    // inverted, while one 400 tall is left alone. Nothing here clears the filter if the size later
    // changes.
    if (height > screenHeight - 20) styling::inverted(self);
    if (height < 20) styling::inverted(self);
}

// --- Messages notification extension (4) ------------------------------------------------

// The theme class is looked up once per process; the current theme is owned
// here and freed with the process.
struct DarkTheme : host::SlotBase {
    // Null when the class is absent; looked stops that failed lookup from being repeated on later
    // calls.
    Class themeClass = nullptr;
    bool looked = false;
    id theme = nullptr;
};

template <At N>
id Behavior_theme(id self, SEL cmd) {
    DarkTheme& state = host::processState<DarkTheme>();
    if (!state.looked) {
        state.themeClass = host::lookUpClass("CKUIThemeDark");
        state.looked = true;
    }
    // A new theme is built and the previous one released on every call, in either mode, so only
    // the latest built theme is held. Dark mode returns it, or null when the class is missing;
    // light mode returns the host's own theme.
    id fresh = state.themeClass ? send<id>(send<id>(state.themeClass, sel("alloc")), sel("init")) : nullptr;
    host::release(state.theme);
    state.theme = fresh;
    if (dark()) return state.theme;
    return hooks::previous<&Behavior_theme<N>>(self, cmd);
}

void Contact_viewDidLayoutSubviews(id self, SEL cmd) {
    hooks::previous<&Contact_viewDidLayoutSubviews>(self, cmd);
    // Keyed only to dark mode, not enableAlerts. A light pass leaves the background as the host
    // set it.
    if (dark()) setBackground(get(self, "view"), color::black());
}

template <At N>
void Browser_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Browser_layoutSubviews<N>>(self, cmd);
    // No listener is registered here: each layout pass inverts or clears by itself, so a mode
    // switch shows on the next pass.
    if (dark()) styling::inverted(self);
    else styling::clearFilters(self);
}

// --- Share sheet (5) --------------------------------------------------------------------

void CellContent_setBackgroundColor(id self, SEL cmd, id colour) {
    // While alerts are on, the content view's background is forced to nil so the cell's black
    // shows through, and the getter reports nil to match.
    hooks::previous<&CellContent_setBackgroundColor>(self, cmd, alertsOn() ? nullptr : colour);
}
id CellContent_backgroundColor(id self, SEL cmd) {
    if (alertsOn()) return nullptr;
    return hooks::previous<&CellContent_backgroundColor>(self, cmd);
}

void Cell_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Cell_layoutSubviews>(self, cmd);
    // Only registers. The cell's colour comes from the setter and getter replacements below and
    // from the two handlers.
    if (alertsOn()) listener::registerNotificationListener(self);
}
void Cell_enableNotification(id self, SEL, id) {
    if (alertsOn()) setBackground(self, color::black());
}
void Cell_disableNotification(id self, SEL, id) {
    if (alertsOn()) setBackground(self, color::whiteColor());
}
void Cell_setBackgroundColor(id self, SEL cmd, id colour) {
    // Any colour the host sets becomes black while alerts are on, and the getter answers black, so
    // host code reading the colour back sees what was applied.
    hooks::previous<&Cell_setBackgroundColor>(self, cmd, alertsOn() ? color::black() : colour);
}
id Cell_backgroundColor(id self, SEL cmd) {
    if (alertsOn()) return color::black();
    return hooks::previous<&Cell_backgroundColor>(self, cmd);
}

// The sheet's panels: taller than a quarter of the screen, wider than half of
// it but narrower than all of it.
void SheetView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&SheetView_layoutSubviews>(self, cmd);
    if (!alertsOn()) return;
    CGSize screen = screenSize();
    CGSize size = frameOf(self).size;
    // On a 375 × 812 screen, a 355 × 300 view passes (300 > 203, 187.5 < 355 < 375). A full-width
    // 375-point view fails the width test and keeps its colour.
    if (size.height > screen.height * 0.25 && size.width < screen.width && size.width > screen.width * 0.5)
        setBackground(self, color::black());
}

void Dimming_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Dimming_layoutSubviews>(self, cmd);
    // Inverted on every pass while alerts are on; no handler here clears it.
    if (alertsOn()) styling::inverted(self);
}

}  // namespace

void installWeatherWidgetGroup(hooks::Group& g) {
    // hasChangeListener is registered on the two classes whose instances register as listeners.
    // The handlers are added to the UIImageView and UIViewController classes themselves, and
    // familyW decides by enableWidgets which instances register.
    g.properties("UIImageView", {"hasChangeListener"})
        .properties("UIViewController", {"hasChangeListener"})
        .hook<&ImageView_layoutSubviews<At::WeatherWidget>>("UIImageView", "layoutSubviews")
        .add<&View_invert>("UIImageView", "enableNotification:")
        .add<&View_clear>("UIImageView", "disableNotification:")
        .hook<&Controller_viewWillAppear<At::WeatherWidget>>("UIViewController", "viewWillAppear:")
        .add<&Controller_invert>("UIViewController", "enableNotification:")
        .add<&Controller_clear>("UIViewController", "disableNotification:");
}

void installAuthenticationGroup(hooks::Group& g) {
    // No listeners and no properties: every row is keyed to enableAlerts alone and restyles on
    // each pass or colour change.
    g.hook<&EffectView_layoutSubviews<At::Authentication>>("UIVisualEffectView", "layoutSubviews")
        .hook<&Backdrop_layoutSubviews<At::Authentication>>("_UIBackdropView", "layoutSubviews")
        .hook<&AuthLabel_layoutSubviews>("UILabel", "layoutSubviews")
        .hook<&Text_setTextColor<At::Authentication>>("UILabel", "setTextColor:");
}

void installSharingServiceGroup(hooks::Group& g) {
    // A single row: every UIView layout pass in this process runs through the size test in
    // SharingView_layoutSubviews.
    g.hook<&SharingView_layoutSubviews>("UIView", "layoutSubviews");
}

void installMessagesExtensionGroup(hooks::Group& g) {
    g.hook<&Behavior_theme<At::PhoneBehavior>>("CKUIBehaviorPhone", "theme")
        .hook<&Behavior_theme<At::PadBehavior>>("CKUIBehaviorPad", "theme")
        .hook<&Contact_viewDidLayoutSubviews>("CNContactViewController", "viewDidLayoutSubviews")
        .hook<&Browser_layoutSubviews<At::BrowserFooter>>("CKBrowserSwitcherFooterView", "layoutSubviews")
        .hook<&Browser_layoutSubviews<At::BrowserCell>>("CKBrowserPluginCell", "layoutSubviews");
}

void installShareSheetGroup(hooks::Group& g) {
    // The visual effect and backdrop rows instantiate with ShareSheet, apart from the
    // authentication group's rows on the same classes. Labels and text views each get their own
    // enumerator for layoutSubviews and setTextColor:.
    g.properties("UITableViewCellContentView", {"hasChangeListener"}, {"origColor"})
        .properties("UITableViewCell", {"hasChangeListener"})
        .hook<&CellContent_setBackgroundColor>("UITableViewCellContentView", "setBackgroundColor:")
        .hook<&CellContent_backgroundColor>("UITableViewCellContentView", "backgroundColor")
        .hook<&Cell_layoutSubviews>("UITableViewCell", "layoutSubviews")
        .add<&Cell_enableNotification>("UITableViewCell", "enableNotification:")
        .add<&Cell_disableNotification>("UITableViewCell", "disableNotification:")
        .hook<&Cell_setBackgroundColor>("UITableViewCell", "setBackgroundColor:")
        .hook<&Cell_backgroundColor>("UITableViewCell", "backgroundColor")
        .hook<&SheetView_layoutSubviews>("UIView", "layoutSubviews")
        .hook<&Dimming_layoutSubviews>("_UIDimmingKnockoutBackdropView", "layoutSubviews")
        .hook<&EffectView_layoutSubviews<At::ShareSheet>>("UIVisualEffectView", "layoutSubviews")
        .hook<&Backdrop_layoutSubviews<At::ShareSheet>>("_UIBackdropView", "layoutSubviews")
        .hook<&Text_layoutSubviews<At::ShareSheetLabel>>("UILabel", "layoutSubviews")
        .hook<&Text_layoutSubviews<At::ShareSheetTextView>>("UITextView", "layoutSubviews")
        .hook<&Text_setTextColor<At::ShareSheetLabel>>("UILabel", "setTextColor:")
        .hook<&Text_setTextColor<At::ShareSheetTextView>>("UITextView", "setTextColor:");
}

void installRemindersWidgetGroup(hooks::Group& g) {
    // The handlers are added to UIView itself, and only views that pass the frame test in
    // RemindersView_layoutSubviews register for them.
    g.properties("UIView", {"hasChangeListener"})
        .hook<&RemindersView_layoutSubviews>("UIView", "layoutSubviews")
        .add<&View_invert>("UIView", "enableNotification:")
        .add<&View_clear>("UIView", "disableNotification:");
}

void installStocksWidgetGroup(hooks::Group& g) {
    // The weather rows again with StocksWidget instantiations, plus the UIButton row, which
    // inverts without registering.
    g.properties("UIButton", {"hasChangeListener"})
        .properties("UIImageView", {"hasChangeListener"})
        .properties("UIViewController", {"hasChangeListener"})
        .hook<&Button_layoutSubviews>("UIButton", "layoutSubviews")
        .hook<&ImageView_layoutSubviews<At::StocksWidget>>("UIImageView", "layoutSubviews")
        .add<&View_invert>("UIImageView", "enableNotification:")
        .add<&View_clear>("UIImageView", "disableNotification:")
        .hook<&Controller_viewWillAppear<At::StocksWidget>>("UIViewController", "viewWillAppear:")
        .add<&Controller_invert>("UIViewController", "enableNotification:")
        .add<&Controller_clear>("UIViewController", "disableNotification:");
}

}  // namespace umbranexi::extensions

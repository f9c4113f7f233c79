/*
 * Installs hook rows that theme widget-related UI in four groups: platters, expand buttons and the
 * search header; the SpringBoard widget list editor; controllers, vibrancy effects, labels and
 * favourites cells inside widget processes; and snapshots and search cells in every host. Layout
 * hooks call the host's implementation first through hooks::previous and then restyle. Several of
 * them register the object as a change listener, so that the added
 * enableNotification/disableNotification methods restyle it when the mode switches. Setter hooks
 * instead rewrite the argument before passing it on, or drop it. Every generic widget-group hook
 * checks settings().enableWidgets, while the editor, snapshot and search hooks follow dark() or
 * the widget identifier alone.
 */
#include "system/widgets/WidgetGroups.h"

#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "system/StylingRecipes.h"
#include "system/UmbraneXI.h"
#include "system/ViewHelpers.h"
#include "system/notifications/Platter.h"

#include <algorithm>
#include <string>

namespace umbranexi::widgets {

namespace {

using namespace views;

// Each generic widget-group hook falls through to the host or returns early when this is false;
// the platter layout checks it too.
bool gate() { return settings().enableWidgets; }

// --- platters, expand buttons, search header (components) ----------------------------

void Platter_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Platter_layoutSubviews>(self, cmd);
    // Runs after the host's layout, so the styling overrides what the host has just set.
    if (gate()) platter::layout(self, platter::Kind::Widget);
}
// The enable/disable methods are added to the host class rather than hooked; each acts only on the
// header content view and ignores its argument.
void Platter_enableText(id self, SEL, id) {
    platter::whiteHeaderText(iv(self, "_headerContentView"), platter::Kind::Widget);
}
void Platter_enableNotification(id self, SEL, id) { platter::darkHeader(iv(self, "_headerContentView")); }
void Platter_disableNotification(id self, SEL, id) { platter::lightHeader(iv(self, "_headerContentView")); }

// darkLook picks the dark vibrant styling for the title label, otherwise the light one.
void styleButtonTitle(id button, bool darkLook) {
    id title = iv(button, "_titleLabel");
    if (darkLook) styling::darkVibrant(title);
    else styling::lightVibrant(title);
}

void ExpandButton_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ExpandButton_layoutSubviews>(self, cmd);
    // Clipping plus a corner radius of half the height gives a pill shape; for example, a
    // 30-point-high button gets radius 15.
    send<void>(self, sel("setClipsToBounds:"), true);
    CGRect frame = send<CGRect>(self, sel("frame"));
    send<void>(layerOf(self), sel("setCornerRadius:"), frame.size.height / 2);
    id background = iv(self, "_backgroundView");
    handState(background);
    // Only the direct subviews of the background view get a clear background; deeper subviews are
    // not touched.
    for (id subview : ns::items(get(background, "subviews"))) setBackground(subview, color::clear());
    // The title is styled for the current mode on every layout, so a button laid out after a
    // switch already matches.
    styleButtonTitle(self, dark());
    // Uses the argumentless registration, which matches this class's
    // enableNotification/disableNotification selectors added without a colon.
    listener::registerArgumentlessNotificationListener(self);
}
void ExpandButton_enableNotification(id self, SEL) { styleButtonTitle(self, true); }
void ExpandButton_disableNotification(id self, SEL) { styleButtonTitle(self, false); }
// The button gets no mask: the host's implementation is never called.
void ExpandButton_configureMask(id, SEL) {}

// The style number is passed straight to UIBlurEffect's effectWithStyle:.
id blurEffect(long style) {
    return send<id>(host::lookUpClass("UIBlurEffect"), sel("effectWithStyle:"), style);
}
void SearchHeader_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&SearchHeader_layoutSubviews>(self, cmd);
    // Registration comes before the dark check, so a header first laid out in light mode still
    // follows later switches.
    listener::registerNotificationListener(self);
    // In light mode the host's effect stays at layout; style 1 is applied only by the disable
    // notification.
    if (dark()) send<void>(self, sel("setEffect:"), blurEffect(2));
}
void SearchHeader_enableNotification(id self, SEL, id) { send<void>(self, sel("setEffect:"), blurEffect(2)); }
void SearchHeader_disableNotification(id self, SEL, id) { send<void>(self, sel("setEffect:"), blurEffect(1)); }

// --- widget list editor (SpringBoard only) ----------------------------------------------

void EditController_viewDidLayoutSubviews(id self, SEL cmd) {
    hooks::previous<&EditController_viewDidLayoutSubviews>(self, cmd);
    // No notification methods are added for the editor, so a switch is seen only at the next
    // layout, and a light-mode layout changes nothing.
    if (!dark()) return;
    setBackground(get(self, "view"), color::black());
    setBackground(get(iv(self, "_tableViewController"), "view"), color::black());
}

void EditCell_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&EditCell_layoutSubviews>(self, cmd);
    // White text is set in both modes, unlike the backgrounds, which follow dark().
    styling::setText(iv(self, "_textLabel"), color::whiteColor());
}

void EditCell_setBackgroundColor(id self, SEL cmd, id colour) {
    // In dark mode the requested colour is replaced with black; in light mode the host's colour
    // passes through unchanged.
    hooks::previous<&EditCell_setBackgroundColor>(self, cmd, dark() ? color::black() : colour);
}

// Hooked on UIKit's shared content view class, so this affects every table cell's content view in
// the process, not only the editor cells.
void CellContent_setBackgroundColor(id self, SEL cmd, id colour) {
    hooks::previous<&CellContent_setBackgroundColor>(self, cmd, dark() ? color::black() : colour);
}

void EditHeader_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&EditHeader_layoutSubviews>(self, cmd);
    styling::setText(iv(self, "_headlineLabel"), color::whiteColor());
    styling::setText(iv(self, "_explanationLabel"), color::whiteColor());
}

void Navigation_viewDidLayoutSubviews(id self, SEL cmd) {
    hooks::previous<&Navigation_viewDidLayoutSubviews>(self, cmd);
    // Applies to every UINavigationController in SpringBoard, in both modes.
    setBackground(get(self, "view"), color::clear());
}

// --- inside widget processes (generic widget group) -------------------------------------

void Controller_viewDidLayoutSubviews(id self, SEL cmd) {
    hooks::previous<&Controller_viewDidLayoutSubviews>(self, cmd);
    if (!gate()) return;
    // In light mode the host's background is left as is; registration follows, so later switches
    // reach Controller_clearBackground.
    if (dark()) setBackground(get(self, "view"), nullptr);
    listener::registerNotificationListener(self);
}
// Bound to both the enable and the disable selector, so a switch to either mode leaves the view
// with no background.
void Controller_clearBackground(id self, SEL, id) { setBackground(get(self, "view"), nullptr); }

// A vibrancy effect from the named dark styling class; empty when the host
// lacks either class.
id darkVibrancy(const char* stylingClass) {
    id styling = host::make(stylingClass);
    Class effect = host::lookUpClass("_MTVibrantStylingVibrancyEffect");
    // The hooks return this nil directly, so a host missing either class gets no widget vibrancy
    // effect in dark mode rather than the host's own.
    if (!styling || !effect) return nullptr;
    id made = send<id>(send<id>(effect, sel("alloc")), sel("initWithVibrantStyling:"), styling);
    // Autoreleased because alloc/init gives an owned object, and the class-method hook returns it
    // to callers that do not own it.
    return host::autorelease(made);
}

id Vibrancy_widgetSecondary(id self, SEL cmd) {
    // The dark effect is used only with widgets themed and dark mode on; otherwise the host's
    // effect is returned.
    if (gate() && dark()) return darkVibrancy("MTVibrantWidgetSecondaryDarkStyling");
    return hooks::previous<&Vibrancy_widgetSecondary>(self, cmd);
}
id Vibrancy_widgetPrimary(id self, SEL cmd) {
    if (gate() && dark()) return darkVibrancy("MTVibrantWidgetPrimaryDarkStyling");
    return hooks::previous<&Vibrancy_widgetPrimary>(self, cmd);
}

void FavouritesCell_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&FavouritesCell_layoutSubviews>(self, cmd);
    if (gate()) listener::registerNotificationListener(self);
}
// Un-highlighting makes the cell redraw its labels.
void FavouritesCell_redraw(id self, SEL, id) { send<void>(self, sel("setHighlighted:animated:"), false, false); }

// Objects that already report a change listener are not given a substitute again.
bool listens(id object) { return send<bool>(object, sel("hasChangeListener")); }

// Whether the weather widget's group runs here: it inverts the widget's own
// views in dark mode, labels among them.
bool viewsInverted() {
    const std::vector<int>& groups = installedGroups();
    return std::find(groups.begin(), groups.end(), 1) != groups.end();
}

// White text in dark mode; under the weather widget's inversion that is
// black, which the inversion shows as white (white would show as black on
// the dark platter).
void substituteWhite(id label) {
    // Without the weather group the level is 1.0, which is white; with it the level is 0.0, which
    // is black. Alpha is 1 in both cases.
    double level = viewsInverted() ? 0.0 : 1.0;
    send<void>(label, sel("setSubstitutedTextColor:"), color::white(level, 1.0));
    handState(label);
}

// A widget's label shows white text in dark mode, through the drawing primitives.
void prepareLabel(id label) {
    if (!listens(label)) substituteWhite(label);
    // The layer is checked on its own; it gets no substituted value here, only handState.
    id layer = layerOf(label);
    if (!listens(layer)) handState(layer);
}

void Label_applyVibrantStyling(id self, SEL cmd, id styling) {
    if (gate()) {
        if (!listens(self)) substituteWhite(self);
        id layer = layerOf(self);
        if (!listens(layer)) {
            // In dark mode the layer then shows an empty compositing filter and a white multiply
            // colour in place of the values the vibrant styling sets.
            send<void>(layer, sel("setSubstitutedCompositingFilter:"), ns::string(""));
            send<void>(layer, sel("setSubstitutedContentsMultiplyColor:"), color::whiteColor());
        }
        // Unlike prepareLabel, handState runs on both the label and its layer even when they
        // already listen. The host's styling then runs with the substitutes already in place.
        handState(layer);
        handState(self);
    }
    hooks::previous<&Label_applyVibrantStyling>(self, cmd, styling);
}

id Label_textColor(id self, SEL cmd) {
    // The label is prepared on every read of textColor; the value returned is still whatever the
    // host's getter gives.
    if (gate()) prepareLabel(self);
    return hooks::previous<&Label_textColor>(self, cmd);
}

// The requested colour is dropped while widgets are themed.
void Label_setColor(id self, SEL cmd, id colour) {
    if (gate()) {
        prepareLabel(self);
        // While gated the host's setter is never reached, in light mode as well as in dark mode.
        return;
    }
    hooks::previous<&Label_setColor>(self, cmd, colour);
}

void Label_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Label_layoutSubviews>(self, cmd);
    if (gate()) prepareLabel(self);
}

// --- snapshots and search (every host) ----------------------------------------------------

// The weather and stocks widgets invert their own views, so their cached
// snapshots are inverted to match.
void invertSnapshot(id controller) {
    // The identifier is compared exactly in UTF-8; any other widget keeps its snapshot untouched.
    std::string widget = ns::utf8(get(controller, "widgetIdentifier"));
    if (widget != "com.apple.weather.WeatherAppTodayWidget" && widget != "com.apple.stocks.widget") return;
    styling::inverted(iv(controller, "_snapshotView"));
}

// Each of the three snapshot entry points inverts only after the host has run, so _snapshotView
// holds the view that path just installed.
void Hosting_insertSnapshot(id self, SEL cmd) {
    hooks::previous<&Hosting_insertSnapshot>(self, cmd);
    invertSnapshot(self);
}
void Hosting_loadSnapshot(id self, SEL cmd, id argument) {
    hooks::previous<&Hosting_loadSnapshot>(self, cmd, argument);
    invertSnapshot(self);
}
void Hosting_setSnapshotView(id self, SEL cmd, id view) {
    hooks::previous<&Hosting_setSnapshotView>(self, cmd, view);
    invertSnapshot(self);
}

void SearchCell_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&SearchCell_layoutSubviews>(self, cmd);
    // The current background colour is read back and set again after the host's layout.
    setBackground(self, get(self, "backgroundColor"));
}

// Grey 0 in dark mode, 1 in light mode, keeping the requested alpha.
void SearchCell_setBackgroundColor(id self, SEL cmd, id colour) {
    // Only the alpha of the requested colour survives. For example, red at alpha 0.6 becomes grey
    // 0 at 0.6 in dark mode and grey 1 at 0.6 in light mode.
    double alpha = color::components(colour).a;
    hooks::previous<&SearchCell_setBackgroundColor>(self, cmd, color::white(dark() ? 0.0 : 1.0, alpha));
}

}  // namespace

void installComponents(hooks::Group& g) {
    // hook rows replace a host method and reach the original through hooks::previous; add rows
    // supply the notification handlers, which call no previous implementation.
    g.properties("WGWidgetPlatterView", {}, {"gradView", "gradient"})
        .hook<&Platter_layoutSubviews>("WGWidgetPlatterView", "layoutSubviews")
        .add<&Platter_enableText>("WGWidgetPlatterView", "enableText:")
        .add<&Platter_enableNotification>("WGWidgetPlatterView", "enableNotification:")
        .add<&Platter_disableNotification>("WGWidgetPlatterView", "disableNotification:")
        .hook<&ExpandButton_layoutSubviews>("WGShortLookStyleButton", "layoutSubviews")
        .add<&ExpandButton_enableNotification>("WGShortLookStyleButton", "enableNotification")
        .add<&ExpandButton_disableNotification>("WGShortLookStyleButton", "disableNotification")
        .hook<&ExpandButton_configureMask>("WGShortLookStyleButton", "_configureMaskIfNecessary")
        .hook<&SearchHeader_layoutSubviews>("SPUIHeaderBlurView", "layoutSubviews")
        .add<&SearchHeader_enableNotification>("SPUIHeaderBlurView", "enableNotification:")
        .add<&SearchHeader_disableNotification>("SPUIHeaderBlurView", "disableNotification:");
}

void installSpringBoardOnly(hooks::Group& g) {
    g.hook<&EditController_viewDidLayoutSubviews>("WGWidgetListEditViewController", "viewDidLayoutSubviews")
        .hook<&EditCell_layoutSubviews>("WGWidgetListEditViewTableViewCell", "layoutSubviews")
        .hook<&EditCell_setBackgroundColor>("WGWidgetListEditViewTableViewCell", "setBackgroundColor:")
        .hook<&CellContent_setBackgroundColor>("UITableViewCellContentView", "setBackgroundColor:")
        .hook<&EditHeader_layoutSubviews>("WGWidgetListEditViewTableHeaderView", "layoutSubviews")
        .hook<&Navigation_viewDidLayoutSubviews>("UINavigationController", "viewDidLayoutSubviews");
}

void installGenericWidgetGroup(hooks::Group& g) {
    // Gives UIViewController, and later FTTableViewCell, a hasChangeListener property; for both
    // classes one handler is added under the enable and the disable selector.
    g.properties("UIViewController", {"hasChangeListener"})
        .hook<&Controller_viewDidLayoutSubviews>("UIViewController", "viewDidLayoutSubviews")
        .add<&Controller_clearBackground>("UIViewController", "enableNotification:")
        .add<&Controller_clearBackground>("UIViewController", "disableNotification:")
        .hookClassMethod<&Vibrancy_widgetSecondary>("UIVibrancyEffect", "widgetSecondaryVibrancyEffect")
        .hookClassMethod<&Vibrancy_widgetPrimary>("UIVibrancyEffect", "widgetPrimaryVibrancyEffect")
        .properties("FTTableViewCell", {"hasChangeListener"})
        .hook<&FavouritesCell_layoutSubviews>("FTTableViewCell", "layoutSubviews")
        .add<&FavouritesCell_redraw>("FTTableViewCell", "enableNotification:")
        .add<&FavouritesCell_redraw>("FTTableViewCell", "disableNotification:")
        .hook<&Label_applyVibrantStyling>("UILabel", "mt_applyVibrantStyling:")
        .hook<&Label_textColor>("UILabel", "textColor")
        .hook<&Label_setColor>("UILabel", "setColor:")
        .hook<&Label_layoutSubviews>("UILabel", "layoutSubviews");
}

// These rows carry no settings gate of their own: the snapshot hooks depend only on the widget
// identifier and the search cell hooks on dark().
void installEveryHost(hooks::Group& g) {
    g.hook<&Hosting_insertSnapshot>("WGWidgetHostingViewController", "_insertSnapshotViewIfAppropriate")
        .hook<&Hosting_loadSnapshot>("WGWidgetHostingViewController", "_loadSnapshotViewFromDiskIfNecessary:")
        .hook<&Hosting_setSnapshotView>("WGWidgetHostingViewController", "_setSnapshotView:")
        .hook<&SearchCell_layoutSubviews>("SearchUITableViewCell", "layoutSubviews")
        .hook<&SearchCell_setBackgroundColor>("SearchUITableViewCell", "setBackgroundColor:");
}

}  // namespace umbranexi::widgets

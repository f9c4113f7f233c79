// Plain views turn the profile's primary colour where they were white, and
// controls answer the switch without changing: the background rule of
// `UIView`, the empty handlers of buttons and controls, images under
// Shortcuts content and activity indicators.
#include "applications/generic/GenericViews.h"
#include "applications/generic/Styling.h"

#include <array>

namespace umbraneapps::generic {

namespace {

// Views whose class name holds one of these are left to their own rules:
// at layout time, and (without the keyboard's names) in the colour calls.
constexpr std::array<std::string_view, 14> kLayoutExclusions{
    "SearchActionButton", "UIRemote", "UISizeTracking", kKitPrefix, "Barmoji", "Emoji",     "Key",
    "UIKB",               "PHHandsetDialerView", "EffectSubview", "CollectionView", "Text", "Label", "StringView"};
constexpr std::array<std::string_view, 11> kColourExclusions{
    "SearchActionButton", "UIRemote", "UISizeTracking", kKitPrefix,  "Emoji",     "PHHandsetDialerView",
    "EffectSubview",      "CollectionView", "Text",    "Label", "StringView"};

// Switches, which `UIControl`'s layout leaves alone.
constexpr std::array<std::string_view, 1> kSwitches{"UISwitch"};
// Shortcuts' views, and content views: images in the one's content are inverted.
constexpr std::array<std::string_view, 1> kShortcutsPrefix{"WF"};
constexpr std::array<std::string_view, 1> kContent{"Content"};

// --- UIView -----------------------------------------------------------------------------

bool mayListen(id view) { return !eclipsed(view) && !nameContainsAny(view, kLayoutExclusions); }

// A light view listens, so that it turns primary at the next enable notification.
// The background is read through the getter whatever happens next: the read
// is what records a shared white the view holds.
void View_layoutSubviews(id self, SEL cmd) {
    LayoutRecord record(self);
    hooks::previous<&View_layoutSubviews>(self, cmd);
    if (!record.backgroundKnown) {
        if (!mayListen(self)) return;
        if (id colour = background(self); colour && isLight(colour)) registerListener(self);
        return;
    }
    // No colour, or one known not to be light: nothing to listen for; nor
    // where the layout inside registered the view already.
    if (!record.background || record.lightBackground == 0 || record.listens || !mayListen(self)) return;
    if (record.lightBackground == 1 || isLight(record.background)) registerListener(self);
}

// Once a view was given the shared white, every colour it is given while
// dark is the primary colour. A view given the shared white while dark shows
// primary without ever holding a light colour, so the layout test would not
// find it: it listens from here, to turn white again when dark mode goes off.
// A view that was given white and later another colour keeps the later one.
// Records the shared white as the view's `origColor`, unless it holds it already.
void recordSharedWhite(id view, id white) {
    if (origColor(view) != white) setOrigColor(view, white);
}

void View_setBackgroundColor(id self, SEL cmd, id colour) {
    bool isDark = dark();
    // In light mode only the shared white is recorded; any other colour passes.
    if (!isDark && !isSharedWhite(colour)) return hooks::previous<&View_setBackgroundColor>(self, cmd, colour);
    if (nameContainsAny(self, kColourExclusions)) return hooks::previous<&View_setBackgroundColor>(self, cmd, colour);
    bool sharedWhite = isSharedWhite(colour);
    if (sharedWhite) recordSharedWhite(self, colour);
    if (isDark && origColor(self)) colour = colours::primary();
    hooks::previous<&View_setBackgroundColor>(self, cmd, colour);
    if (sharedWhite && isDark && mayListen(self)) registerListener(self);
}

// Read at every layout pass, by this group and by Blanket: in light mode a
// colour other than the shared white is answered as it is stored.
id View_backgroundColor(id self, SEL cmd) {
    id stored = hooks::previous<&View_backgroundColor>(self, cmd);
    bool isDark = dark();
    if (!isDark && !isSharedWhite(stored)) return stored;
    if (nameContainsAny(self, kColourExclusions)) return stored;
    if (isSharedWhite(stored)) recordSharedWhite(self, stored);
    if (isDark && origColor(self)) return colours::primary();
    return stored;
}

void View_enableNotification(id self, SEL, id) { setBackground(self, colours::primary()); }
void View_disableNotification(id self, SEL, id) { setBackground(self, color::whiteColor()); }

// --- buttons and controls: they listen, and change nothing ------------------------------

template <int Level>
void Control_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Control_layoutSubviews<Level>>(self, cmd);
    if (eclipsed(self)) return;
    registerListener(self);
}

// `UIControl` leaves switches alone.
void AnyControl_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&AnyControl_layoutSubviews>(self, cmd);
    if (eclipsed(self) || nameContainsAny(self, kSwitches)) return;
    registerListener(self);
}

void Control_switched(id, SEL, id) {}

enum ControlLevel { kButton, kSegmentedControl };

// --- images and activity indicators -------------------------------------------------------

// Images in the content of a Shortcuts view are inverted while dark, for good.
void ImageView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ImageView_layoutSubviews>(self, cmd);
    if (!dark()) return;
    id superview = send<id>(self, sel<"superview">());
    id outer = send<id>(superview, sel<"superview">());
    if (nameContainsAny(outer, kShortcutsPrefix) && nameContainsAny(superview, kContent)) invertView(self);
}

void ActivityIndicator_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&ActivityIndicator_layoutSubviews>(self, cmd);
    if (dark()) invertView(self);
}

}  // namespace

void installUIView(hooks::Group& group) {
    group.hook<&View_layoutSubviews>("UIView", "layoutSubviews")
        .hook<&View_setBackgroundColor>("UIView", "setBackgroundColor:")
        .hook<&View_backgroundColor>("UIView", "backgroundColor")
        .add<&View_enableNotification>("UIView", "enableNotification:")
        .add<&View_disableNotification>("UIView", "disableNotification:")
        .properties("UIView", {"hasChangeListener"}, {"origColor"});
}

void installUIButton(hooks::Group& group) {
    group.hook<&Control_layoutSubviews<kButton>>("UIButton", "layoutSubviews")
        .add<&Control_switched>("UIButton", "enableNotification:")
        .add<&Control_switched>("UIButton", "disableNotification:");
}

void installUISegmentedControl(hooks::Group& group) {
    group.hook<&Control_layoutSubviews<kSegmentedControl>>("UISegmentedControl", "layoutSubviews")
        .add<&Control_switched>("UISegmentedControl", "enableNotification:")
        .add<&Control_switched>("UISegmentedControl", "disableNotification:")
        .boolProperty("UISegmentedControl", "hasChangeListener");
}

void installUIControl(hooks::Group& group) {
    group.hook<&AnyControl_layoutSubviews>("UIControl", "layoutSubviews")
        .add<&Control_switched>("UIControl", "enableNotification:")
        .add<&Control_switched>("UIControl", "disableNotification:");
}

void installUIImageView(hooks::Group& group) {
    group.hook<&ImageView_layoutSubviews>("UIImageView", "layoutSubviews");
}

void installUIActivityIndicatorView(hooks::Group& group) {
    group.hook<&ActivityIndicator_layoutSubviews>("UIActivityIndicatorView", "layoutSubviews");
}

}  // namespace umbraneapps::generic

/*
 * Hooks `MTMaterialView` so that dark mode shows a substitute `_UIBackdropView` in place of the
 * material's own backdrop. `setDarkModeEnabled:` builds the substitute on its first run, rounds
 * its corners and registers the view for enable, disable and state-changed notifications.
 * `configureBackdrop` marks Control Center materials by their `_options` value. `layoutSubviews`
 * reapplies visibility and overlay colours on every dark pass. The two notification handlers
 * switch between the backdrops and set light or dark overlay colours. Dark overlay colours come
 * from the selected blur profile, cached per profile.
 */
#include "system/backdrops/MaterialView.h"

#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "common/ProfileFiles.h"
#include "system/Settings.h"
#include "system/ViewHelpers.h"
#include "system/backdrops/BackdropSettingsClasses.h"
#include "system/backdrops/BlurSource.h"

#include <cstdint>
#include <utility>

namespace umbranexi::backdrops {

namespace {

using namespace views;

// The value `_options` has on a Control Center module's material.
constexpr std::int32_t kControlCenterOptions = 16;
// Corner radii of the substitute: every material, then Control Center modules.
constexpr double kSubstituteCornerRadius = 12.3;
constexpr double kControlCenterCornerRadius = 19;

// Reads the added `isCC` property, which `configureBackdrop` sets for Control Center materials.
bool isCC(id self) {
    static SEL s = sel("isCC");
    return send<bool>(self, s);
}

// The overlay roles the owning platter or Control Center gave the material.
struct Roles {
    // Each flag is read from a property that `installMaterialView` adds. This file only reads the
    // flags and never sets them.
    bool isWidgetOverlay, isWidgetHeaderOverlay, isCCOverlay;
    bool any() const { return isWidgetOverlay || isWidgetHeaderOverlay || isCCOverlay; }
};

Roles roles(id self) {
    static SEL body = sel("isWidgetOverlay"), header = sel("isWidgetHeaderOverlay"), ccOverlay = sel("isCCOverlay");
    return {send<bool>(self, body), send<bool>(self, header), send<bool>(self, ccOverlay)};
}

// Reads the `_backdropView` ivar directly. It can be null, which `configureBackdrop` checks for.
id ownBackdropOf(id self) { return host::ivar(self, "_backdropView"); }

void setLayerCornerRadius(id view, double radius) {
    static SEL layer = sel("layer"), set = sel("setCornerRadius:");
    send<void>(send<id>(view, layer), set, radius);
}

void setContinuousCornerRadius(id backdrop, double radius) {
    static SEL s = sel("_setContinuousCornerRadius:");
    send<void>(backdrop, s, radius);
}

double continuousCornerRadius(id backdrop) {
    static SEL s = sel("_continuousCornerRadius");
    return send<double>(backdrop, s);
}

void clipToBounds(id view) {
    static SEL s = sel("setClipsToBounds:");
    send<void>(view, s, true);
}

// Touches only direct subviews, not deeper ones.
void setSubviewsHidden(id view, bool hidden) {
    static SEL subviews = sel("subviews");
    for (id subview : ns::items(send<id>(view, subviews))) setHidden(subview, hidden);
}

// Which of the two backdrops shows: the substitute in dark mode unless the
// material is a Control Center module; in light mode only for a Control
// Center module while light Control Center is on.
void applyVisibility(id self, bool dark, bool isCC) {
    // The two backdrops always receive opposite hidden states, so exactly one of them shows after
    // this call.
    bool showSubstitute = dark ? !isCC : isCC && settings().lightCC;
    setHidden(ownBackdropOf(self), showSubstitute);
    setHidden(substituteOf(self), !showSubstitute);
}

// The overlay colours of dark mode, made from the selected blur profile and
// kept with it in the file cache. Colours are immutable, so one object serves
// every overlay of a kind: a platter asks for its colour on every layout pass.
class OverlayColours {
public:
    // Builds the three colours once per profile. The Control Center colour is fixed at level 0.95
    // with 0.1 alpha and does not depend on the profile.
    explicit OverlayColours(const profiles::BlurProfile& profile)
        : body_(make(0, profile.bodyOverlayAlpha)),
          header_(make(0, profile.headerOverlayAlpha)),
          controlCenter_(make(0.95, 0.1)) {}
    // The source is left holding null pointers, so each colour is released once, by the new owner,
    // because `overlayColours` returns this object by value.
    OverlayColours(OverlayColours&& other) noexcept
        : body_(std::exchange(other.body_, nullptr)),
          header_(std::exchange(other.header_, nullptr)),
          controlCenter_(std::exchange(other.controlCenter_, nullptr)) {}
    OverlayColours& operator=(OverlayColours&&) = delete;
    ~OverlayColours() {
        // Balances the retain taken in `make`.
        for (id colour : {body_, header_, controlCenter_}) host::release(colour);
    }

    // The colour a material with an overlay role shows in dark mode instead
    // of `requested` (a material with several roles takes the last one's).
    id colourFor(const Roles& r, id requested) const {
        // For example, a material flagged as both widget overlay and Control Center overlay ends
        // up with `controlCenter_`, not `body_`.
        id colour = requested;
        if (r.isWidgetOverlay) colour = body_;
        if (r.isWidgetHeaderOverlay) colour = header_;
        if (r.isCCOverlay) colour = controlCenter_;
        return colour;
    }

private:
    // The opacities are widened from their single-precision reading.
    static id make(double level, double alpha) { return host::retain(color::rgba(level, level, level, alpha)); }
    // Each pointer holds one retain, taken in `make` and dropped in the destructor.
    id body_, header_, controlCenter_;
};

// Passed to `builtInProfileValue` as its builder, turning a raw profile dictionary into the three
// colours.
OverlayColours overlayColours(const plist::Dict& profile) { return OverlayColours(profiles::blurProfile(profile)); }

id darkOverlayColour(const Roles& r, id requested) {
    // A material with no role keeps the host's colour. Otherwise the cached colours of the
    // currently selected profile decide.
    if (!r.any()) return requested;
    return profiles::builtInProfileValue<overlayColours>(profiles::Kind::Blur, settings().profile)
        .colourFor(r, requested);
}

void setBackgroundColour(id self, id colour) {
    static SEL s = sel("setBackgroundColor:");
    send<void>(self, s, colour);
}

// --- the substitute -----------------------------------------------------------------------

void pinToEdges(id self, id substitute) {
    static SEL make = sel("constraintWithItem:attribute:relatedBy:toItem:attribute:multiplier:constant:"),
               add = sel("addConstraint:");
    // The four constraints, each with multiplier 1 and constant 0, make the substitute cover
    // `self` exactly. They only take effect because `createSubstitute` turns off autoresizing-mask
    // translation first.
    Class constraint = host::lookUpClass("NSLayoutConstraint");
    // NSLayoutAttribute bottom, top, left, right; relation "equal" is 0.
    for (long attribute : {4L, 3L, 1L, 2L})
        send<void>(self, add, send<id>(constraint, make, substitute, attribute, 0L, self, attribute, 1.0, 0.0));
}

// Builds and installs the substitute and returns the same object the material now stores, for
// `setDarkModeEnabled:` to shape right away.
id createSubstitute(id self, bool isCC) {
    static SEL alloc = sel("alloc"), initWithSettings = sel("initWithSettings:"),
               setSubstitute = sel("setSubstitutedBackdropView:"),
               noAutoresizing = sel("setTranslatesAutoresizingMaskIntoConstraints:"), layer = sel("layer"),
               cornerRadius = sel("cornerRadius"), addSubview = sel("addSubview:"),
               sendToBack = sel("sendSubviewToBack:");
    // The settings class is chosen only at creation. A substitute that already exists is never
    // rebuilt, so a later change to `lightCC` does not change its class.
    const char* settingsClass = settings().lightCC && isCC ? kLightSettingsClass : kDarkSettingsClass;
    id backdrop = send<id>(send<id>(host::lookUpClass("_UIBackdropView"), alloc), initWithSettings,
                           makeSettings(settingsClass));
    send<void>(self, setSubstitute, backdrop);
    host::release(backdrop);  // the material holds it now
    send<void>(backdrop, noAutoresizing, false);
    // Starts hidden; `applyVisibility` later decides whether it shows.
    setHidden(backdrop, true);
    // Unless `noCornering` is set, copies both corner radii of the own backdrop so the substitute
    // matches its rounded shape.
    if (!send<bool>(self, sel("noCornering"))) {
        id own = ownBackdropOf(self);
        setContinuousCornerRadius(backdrop, continuousCornerRadius(own));
        setLayerCornerRadius(backdrop, send<double>(send<id>(own, layer), cornerRadius));
        clipToBounds(backdrop);
    }
    send<void>(self, addSubview, backdrop);
    // Sent to the back so that every other subview of the material draws above it.
    send<void>(self, sendToBack, backdrop);
    pinToEdges(self, backdrop);
    return backdrop;
}

// --- replacements ---------------------------------------------------------------------------

void setBackgroundColor(id self, SEL cmd, id colour) {
    // In dark mode the requested colour is swapped before it reaches the original setter, so the
    // host's own calls cannot undo the overlay colour.
    if (settings().darkModeEnabled) colour = darkOverlayColour(roles(self), colour);
    hooks::previous<&setBackgroundColor>(self, cmd, colour);
}

void configureBackdrop(id self, SEL cmd, double weighting) {
    // Runs the original first so the own backdrop is configured before it is read below.
    hooks::previous<&configureBackdrop>(self, cmd, weighting);
    std::optional<std::int64_t> options = host::integerIvar(self, "_options");
    // Only the low 32 bits are compared. A missing ivar, or any value other than 16, leaves the
    // material alone.
    if (!options || static_cast<std::int32_t>(*options) != kControlCenterOptions) return;
    send<void>(self, sel("setIsCC:"), true);
    id own = ownBackdropOf(self);
    if (!own) return;
    // Passes the current setting, but `setDarkModeEnabled:` only forwards its argument; it reads
    // the setting itself to build and show the right backdrop.
    send<void>(self, sel("setDarkModeEnabled:"), settings().darkModeEnabled);
    // Runs after `setDarkModeEnabled:` has made the substitute, so it has a target. It leaves the
    // continuous radius equal to the own backdrop's, replacing the 19 set there.
    setContinuousCornerRadius(substituteOf(self), continuousCornerRadius(own));
}

void layoutSubviews(id self, SEL cmd) {
    // Every dark pass reasserts visibility and overlay colours, replacing anything set since. In
    // light mode the pass leaves both as the disable handler set them.
    hooks::previous<&layoutSubviews>(self, cmd);
    if (!settings().darkModeEnabled) return;
    if (substituteOf(self)) applyVisibility(self, true, isCC(self));
    Roles r = roles(self);
    // Every material that reaches this line has a role, so `colourFor` always replaces the null it
    // is given.
    if (r.any()) setBackgroundColour(self, darkOverlayColour(r, nullptr));
}

void setFrame(id self, SEL cmd, CGRect frame) { hooks::previous<&setFrame>(self, cmd, frame); }

// --- added methods ------------------------------------------------------------------------------

void setDarkModeEnabled(id self, SEL cmd, bool enabled) {
    // Registration comes before the early returns, so widget and Control Center overlays also
    // receive enable and disable notifications.
    listener::registerOnce(self, self, {listener::kEnable, listener::kDisable, listener::kStateChanged});
    Roles r = roles(self);
    // Widget overlays get no substitute. Their colours come from `setBackgroundColor:`,
    // `layoutSubviews` and the notification handlers.
    if (r.isWidgetOverlay || r.isWidgetHeaderOverlay) return;
    bool dark = settings().darkModeEnabled;
    if (r.isCCOverlay) {
        // A Control Center overlay never gets a substitute. In dark mode it only hides its
        // subviews, and the disable handler shows them again.
        if (dark) setSubviewsHidden(self, true);
        return;
    }
    bool controlCenter = isCC(self);
    id substitute = substituteOf(self);
    if (!substitute) substitute = createSubstitute(self, controlCenter);

    static SEL subviews = sel("subviews");
    setContinuousCornerRadius(substitute, continuousCornerRadius(ownBackdropOf(self)));
    clipToBounds(substitute);
    // Every substitute gets 12.3 on both radii. Control Center modules outside the HRD style are
    // then raised to 19 below.
    setLayerCornerRadius(substitute, kSubstituteCornerRadius);
    setContinuousCornerRadius(substitute, kSubstituteCornerRadius);
    // The substitute's subviews lose their own radius and are clipped, so any rounding comes from
    // the substitute's clip alone.
    for (id subview : ns::items(send<id>(substitute, subviews))) {
        setLayerCornerRadius(subview, 0);
        clipToBounds(subview);
    }

    // With `useHRDCCStyle` set, this call shows the own backdrop whatever the dark-mode setting
    // is. Later layout passes and notifications still apply the usual rule.
    if (send<bool>(self, sel("useHRDCCStyle"))) {
        setHidden(ownBackdropOf(self), false);
        setHidden(substitute, true);
    } else {
        applyVisibility(self, dark, controlCenter);
        if (controlCenter) {
            setLayerCornerRadius(substitute, kControlCenterCornerRadius);
            setContinuousCornerRadius(substitute, kControlCenterCornerRadius);
        }
    }
    // Forwards to UIView's implementation of this selector, looked up on UIView itself rather than
    // on the material's superclass.
    hooks::callAs<void>(host::lookUpClass("UIView"), self, cmd, enabled);
}

// A material without a substitute (a platter overlay) keeps its own backdrop
// in both states, as its first styling and every layout pass leave it.
void enableNotification(id self, SEL, id) {
    // Sets fixed dark overlay values here. The next dark layout pass replaces them with the
    // profile's colours.
    if (substituteOf(self)) applyVisibility(self, true, isCC(self));
    Roles r = roles(self);
    if (r.isWidgetOverlay) setBackgroundColour(self, color::white(0, 0.2));
    if (r.isWidgetHeaderOverlay) setBackgroundColour(self, color::white(0, 0.4));
    if (r.isCCOverlay) {
        setBackgroundColour(self, color::rgba(0.95, 0.95, 0.95, 0.1));
        if (settings().darkModeEnabled) setSubviewsHidden(self, true);
    }
}

void disableNotification(id self, SEL, id) {
    // In light mode the substitute stays visible only for a Control Center module while light
    // Control Center is on.
    if (substituteOf(self)) applyVisibility(self, false, isCC(self));
    Roles r = roles(self);
    if (r.isWidgetOverlay) setBackgroundColour(self, color::rgba(0.95, 0.95, 0.95, 0.2));
    if (r.isWidgetHeaderOverlay) setBackgroundColour(self, color::white(1, 0.4));
    if (r.isCCOverlay) {
        setBackgroundColour(self, color::rgba(0, 0, 0, 0));
        // Shows the subviews that dark mode hid, but only while the setting still reads as dark.
        if (settings().darkModeEnabled) setSubviewsHidden(self, false);
    }
}

}  // namespace

void installMaterialView(hooks::Group& group) {
    group.properties("MTMaterialView",
                     {"isCC", "noCornering", "isCCOverlay", "isWidgetOverlay", "isWidgetHeaderOverlay",
                      "hasChangeListener", "useHRDCCStyle"},
                     {"substitutedBackdropView"})
        .hook<&setBackgroundColor>("MTMaterialView", "setBackgroundColor:")
        .hook<&configureBackdrop>("MTMaterialView", "_configureBackdropViewIfNecessaryWithWeighting:")
        .hook<&layoutSubviews>("MTMaterialView", "layoutSubviews")
        .hook<&setFrame>("MTMaterialView", "setFrame:")
        .add<&setDarkModeEnabled>("MTMaterialView", "setDarkModeEnabled:")
        .add<&enableNotification>("MTMaterialView", "enableNotification:")
        .add<&disableNotification>("MTMaterialView", "disableNotification:");
}

}  // namespace umbranexi::backdrops

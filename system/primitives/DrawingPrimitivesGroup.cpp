/*
 * Swaps colours, alpha, filters and backdrop settings of views and layers between a recorded
 * correct value and a substituted value as dark mode flips. Hooked setters record each request
 * from the host as the correct value and pass on the substitute while the object is active. The
 * added `setDarkModeEnabled:` methods restore or re-assert values when the state changes, and
 * `darkModeChanged:` wraps `handState` for objects that observe the notification. Two thread-local
 * scopes link the two paths. `Receiving` marks the object being notified, and `Handed` lets a
 * value chosen by a listener pass its own setter untouched.
 */
#include "system/primitives/DrawingPrimitivesGroup.h"

#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Hooks.h"
#include "common/Host.h"
#include "system/Settings.h"
#include "system/StylingRecipes.h"
#include "system/Switching.h"
#include "system/ViewHelpers.h"

namespace umbranexi::primitives {

namespace {

using namespace views;

// --- small vocabulary ---------------------------------------------------------

id property(id object, SEL getter) { return send<id>(object, getter); }
bool flag(id object, SEL property) { return send<bool>(object, property); }
void put(id object, SEL setter, id value) { send<void>(object, setter, value); }
void putFlag(id object, SEL setter, bool value) { send<void>(object, setter, value); }

// The platform's equality; none equals nothing, anything else equals itself.
bool same(id a, id b) { return a && b && (a == b || send<bool>(a, sel<"isEqual:">(), b)); }

// A clear colour counts as no colour, so a clear substitute is passed on as nil.
id colourOrNone(id colour) { return color::isClear(colour) ? nullptr : colour; }
bool isEmptyString(id value) { return ns::isKindOf(value, "NSString") && ns::utf8(value).empty(); }
// Nil or an empty string both mean no compositing filter.
id filterOrNone(id value) { return !value || isEmptyString(value) ? nullptr : value; }

// The object the state notification is being delivered to, on this thread:
// it listens, so its rules need not ask it again while they restyle it.
constinit thread_local id receivingNow = nullptr;

// Scoped marker: it stores the object in `receivingNow` and restores the previous value on exit,
// so nested deliveries unwind in order.
class Receiving {
public:
    explicit Receiving(id object) : outer_(receivingNow) { receivingNow = object; }
    ~Receiving() { receivingNow = outer_; }
    Receiving(const Receiving&) = delete;
    Receiving& operator=(const Receiving&) = delete;

private:
    id outer_;
};

// Whether the object is registered as a state listener.
bool listening(id self) { return self == receivingNow || flag(self, sel<"hasChangeListener">()); }

// Substituting only applies to objects that take part and while dark mode is on.
bool active(id self) { return dark() && listening(self); }

// The state-listener registration every `setDarkModeEnabled:` begins with.
void registerOnce(id self) {
    // The object currently receiving the notification is already registered, so registering it
    // again is skipped.
    if (self != receivingNow) listener::registerStateListener(self);
}

void darkModeChanged(id self, SEL, id) {
    // While `handState` runs, `listening` answers true for self without reading
    // `hasChangeListener`.
    Receiving receiving(self);
    handState(self);
}

// --- substituting setters --------------------------------------------------------

// A colour a state listener is handing one colour setter of one object. The
// listener chose it from the object's own recorded values for the state the
// library is in, so the substituting setter would pass it on as it is and
// record nothing new: the setter lets it through without asking again. Other
// calls, and a value an override in between changed, go the usual way.
struct HandedValue {
    // All three fields must match the setter call exactly for the value to pass unchanged.
    id object = nullptr;
    SEL setter = nullptr;
    id value = nullptr;
};
constinit thread_local HandedValue handedNow{};

// Scoped like `Receiving`: it saves the outer handed value and restores it on exit.
class Handed {
public:
    Handed(id object, SEL setter, id value) : outer_(handedNow) { handedNow = {object, setter, value}; }
    ~Handed() { handedNow = outer_; }
    Handed(const Handed&) = delete;
    Handed& operator=(const Handed&) = delete;

    static bool holds(id object, SEL setter, id value) {
        // Values are compared by pointer, not by `isEqual:`, so only the very object the listener
        // handed matches. A nil object never matches.
        return object && handedNow.object == object && handedNow.setter == setter && handedNow.value == value;
    }

private:
    HandedValue outer_;
};

// The substituting setters share three rules, one per kind of property. Each
// records the host's request as the correct value when it differs from the
// substitute, and passes on what the object shows: the request while the
// object is not active, has no substitute or is asked for the substitute
// itself, else the substitute.

// Substitutes that may mean none (background and spinner colour: the clear
// colour; compositing filter: ""): only a real request is recorded, and a
// substitute that means none is passed as none. `compareShown`: whether the
// request is compared with the substitute as passed rather than as stored.
// (Each comparison is made once; the cheap tests come before the flag reads.)
id substituteMayMeanNone(id self, SEL cmd, id requested, SEL correctSetter, SEL substitutedGetter, id (*orNone)(id),
                         bool compareShown) {
    // A value handed by a listener goes straight through, and nothing is recorded.
    if (Handed::holds(self, cmd, requested)) return requested;
    id s = property(self, substitutedGetter);
    // `shown` is the substitute as the setter would pass it. With the background rule, a clear
    // substitute becomes nil.
    id shown = s ? orNone(s) : nullptr;
    bool equalsShown = same(requested, shown);
    // Example: with a clear substitute (shown nil), a request for red is recorded as correct. A
    // nil request is never recorded.
    if (requested && !equalsShown) put(self, correctSetter, requested);
    // Example: with a clear substitute, a request for clear fails `same(clear, nil)` but passes
    // `same(clear, s)`. So it counts as asking for the substitute and goes through as is.
    bool equalsSubstitute = compareShown || shown == s ? equalsShown : same(requested, s);
    // The request wins with no substitute, with a request equal to the substitute, or while the
    // object is inactive or light.
    if (!s || equalsSubstitute || !active(self)) return requested;
    return shown;
}

// Substitutes shown as they are (tint and text colours): none is recorded too.
id substituteAsIs(id self, SEL cmd, id requested, SEL correctSetter, SEL substitutedGetter) {
    if (Handed::holds(self, cmd, requested)) return requested;
    id s = property(self, substitutedGetter);
    bool equal = same(requested, s);
    // `same` is false for nil, so a nil request always differs from the substitute and is recorded
    // as the correct value.
    if (!equal) put(self, correctSetter, requested);
    if (!s || equal || !active(self)) return requested;
    return s;
}

// Colour references (contents multiply, shape fill): compared and recorded
// as colours, the substitute passed as a reference.
id substituteColourReference(id self, id requested, SEL correctSetter, SEL substitutedGetter) {
    id s = property(self, substitutedGetter);
    // The reference is turned into a colour object, so it is compared and recorded as a colour. A
    // nil reference is never recorded.
    id requestedColour = color::fromCGColor(requested);
    bool equal = same(requestedColour, s);
    if (requested && !equal) put(self, correctSetter, requestedColour);
    if (equal || !s || !active(self)) return requested;
    // The substitute is stored as a colour and converted back to a reference for the layer.
    return color::cgColor(s);
}

void View_setBackgroundColor(id self, SEL cmd, id colour) {
    // Views with tag 9999 skip recording: in dark mode their background is set to nil, in light
    // mode the request passes.
    if (send<long>(self, sel<"tag">()) == 9999) {
        hooks::previous<&View_setBackgroundColor>(self, cmd, dark() ? nullptr : colour);
        return;
    }
    id shown = substituteMayMeanNone(self, cmd, colour, sel<"setCorrectBackgroundColor:">(),
                                     sel<"substitutedBackgroundColor">(), colourOrNone, false);
    hooks::previous<&View_setBackgroundColor>(self, cmd, shown);
}

void View_setAlpha(id self, SEL cmd, double requested) {
    id substituted = property(self, sel<"substitutedAlpha">());
    // The substituted alpha is stored as a colour whose alpha component carries it. With no
    // substitute, `a` is 0.
    double a = substituted ? color::alpha(substituted) : 0;
    // The correct alpha is recorded the same way. Example: `setAlpha:0.5` stores white at alpha
    // 0.5 as the correct alpha, unless it equals the substitute.
    if (requested != a) put(self, sel<"setCorrectAlpha:">(), color::white(1, requested));
    // Unlike the colour rules, a request equal to the substitute still gets the substitute, which
    // is the same number.
    bool substitute = active(self) && substituted;
    hooks::previous<&View_setAlpha>(self, cmd, substitute ? a : requested);
}

void Spinner_setColor(id self, SEL cmd, id colour) {
    id shown = substituteMayMeanNone(self, cmd, colour, sel<"setCorrectSpinnerColor:">(),
                                     sel<"substitutedSpinnerColor">(), colourOrNone, false);
    hooks::previous<&Spinner_setColor>(self, cmd, shown);
}

void Button_setTintColor(id self, SEL cmd, id colour) {
    hooks::previous<&Button_setTintColor>(
        self, cmd, substituteAsIs(self, cmd, colour, sel<"setCorrectTintColor:">(), sel<"substitutedTintColor">()));
}

void ImageView_setTintColor(id self, SEL cmd, id colour) {
    hooks::previous<&ImageView_setTintColor>(
        self, cmd, substituteAsIs(self, cmd, colour, sel<"setCorrectTintColor:">(), sel<"substitutedTintColor">()));
}

void Label_setTextColor(id self, SEL cmd, id colour) {
    hooks::previous<&Label_setTextColor>(
        self, cmd, substituteAsIs(self, cmd, colour, sel<"setCorrectTextColor:">(), sel<"substitutedTextColor">()));
}

void Layer_setCompositingFilter(id self, SEL cmd, id filter) {
    id shown = substituteMayMeanNone(self, cmd, filter, sel<"setCorrectCompositingFilter:">(),
                                     sel<"substitutedCompositingFilter">(), filterOrNone, true);
    hooks::previous<&Layer_setCompositingFilter>(self, cmd, shown);
}

void Layer_setContentsMultiplyColor(id self, SEL cmd, id reference) {
    hooks::previous<&Layer_setContentsMultiplyColor>(
        self, cmd,
        substituteColourReference(self, reference, sel<"setCorrectContentsMultiplyColor:">(),
                            sel<"substitutedContentsMultiplyColor">()));
}

void Shape_setFillColor(id self, SEL cmd, id reference) {
    hooks::previous<&Shape_setFillColor>(
        self, cmd, substituteColourReference(self, reference, sel<"setCorrectFillColor:">(), sel<"substitutedFillColor">()));
}

// --- state listeners ----------------------------------------------------------

// Shows the substitute or the correct value of one colour property when the
// state flips, and re-asserts the substitute while dark mode stays on.
void followColour(id self, bool f, SEL getter, SEL setter, SEL correctGetter, SEL substitutedGetter,
                  bool clearMeansNone) {
    // Objects without a substitute for this property are left alone.
    id s = property(self, substitutedGetter);
    if (!s) return;
    auto shown = [&] { return clearMeansNone ? colourOrNone(s) : s; };
    // Handed over as decided only when `f` is the library's own state, which
    // the setter would substitute for.
    auto hand = [&](id value) {
        // When `f` is not the library's state, the value goes through the substituting setter like
        // any other call, without the `Handed` exemption.
        if (f != dark()) return put(self, setter, value);
        Handed handed(self, setter, value);
        put(self, setter, value);
    };
    // The state flipped relative to the recorded flag: turning on shows the substitute, turning
    // off restores the correct value (possibly nil).
    if (f != flag(self, sel<"isDarkModeEnabled">())) {
        hand(f ? shown() : property(self, correctGetter));
        return;
    }
    // Same state and dark: the substitute is put back if something else replaced the shown value
    // in between.
    if (f && !same(property(self, getter), s)) hand(shown());
}

// The flag is recorded last, because `followColour` compares `f` with the previously recorded
// state.
void View_setDarkModeEnabled(id self, SEL, bool f) {
    registerOnce(self);
    followColour(self, f, sel<"backgroundColor">(), sel<"setBackgroundColor:">(), sel<"correctBackgroundColor">(),
                 sel<"substitutedBackgroundColor">(), true);
    // Alpha goes through `setAlpha:`, so the alpha hook also sees this call.
    if (id substituted = property(self, sel<"substitutedAlpha">()))
        send<void>(self, sel<"setAlpha:">(), color::alpha(f ? substituted : property(self, sel<"correctAlpha">())));
    putFlag(self, sel<"setIsDarkModeEnabled:">(), f);
}

void Spinner_setDarkModeEnabled(id self, SEL, bool f) {
    registerOnce(self);
    followColour(self, f, sel<"color">(), sel<"setColor:">(), sel<"correctSpinnerColor">(),
                 sel<"substitutedSpinnerColor">(), true);
    putFlag(self, sel<"setIsDarkModeEnabled:">(), f);
}

// "Then UIView's": the view rule as a superclass call on the same object.
void asView(id self, bool f) {
    // Runs UIView's added `setDarkModeEnabled:` on the same object, so subclasses also get the
    // background, alpha and flag handling.
    hooks::callAs<void>(host::classNamed<"UIView">(), self, sel<"setDarkModeEnabled:">(), f);
}

void followTint(id self, bool f) {
    followColour(self, f, sel<"tintColor">(), sel<"setTintColor:">(), sel<"correctTintColor">(),
                 sel<"substitutedTintColor">(), false);
}

// The tint is handled first, then the view rule, which also records the flag.
void Button_setDarkModeEnabled(id self, SEL, bool f) {
    registerOnce(self);
    followTint(self, f);
    asView(self, f);
}

void Label_setDarkModeEnabled(id self, SEL, bool f) {
    registerOnce(self);
    followColour(self, f, sel<"textColor">(), sel<"setTextColor:">(), sel<"correctTextColor">(),
                 sel<"substitutedTextColor">(), false);
    asView(self, f);
}

// Layout attribute and relation values passed to `NSLayoutConstraint` below.
constexpr long kLayoutAttributeLeft = 1, kLayoutAttributeRight = 2, kLayoutAttributeTop = 3, kLayoutAttributeBottom = 4,
               kLayoutRelationEqual = 0;

// Builds a zero-frame view pinned to all four edges of the image view and stores it as
// `contentsMultiplyView`. It gets a substitute background of white at alpha 0.35 and starts
// hidden.
id makeOverlay(id imageView, bool f) {
    id overlay = send<id>(send<id>(host::lookUpClass("UIView"), sel<"alloc">()), sel<"initWithFrame:">(), CGRect{});
    put(imageView, sel<"setContentsMultiplyView:">(), overlay);
    host::release(overlay);  // kept by the image view
    send<void>(overlay, sel<"setTranslatesAutoresizingMaskIntoConstraints:">(), false);
    put(imageView, sel<"addSubview:">(), overlay);
    std::vector<id> constraints;
    for (long attribute : {kLayoutAttributeBottom, kLayoutAttributeTop, kLayoutAttributeLeft, kLayoutAttributeRight}) {
        constraints.push_back(
            send<id>(host::lookUpClass("NSLayoutConstraint"),
                     sel<"constraintWithItem:attribute:relatedBy:toItem:attribute:multiplier:constant:">(), overlay,
                     attribute, kLayoutRelationEqual, imageView, attribute, 1.0, 0.0));
    }
    put(imageView, sel<"addConstraints:">(), ns::array(constraints));
    put(overlay, sel<"setSubstitutedBackgroundColor:">(), color::rgba(1, 1, 1, 0.35));
    // Handing it the current state lets its background follow dark mode from the start.
    send<void>(overlay, sel<"setDarkModeEnabled:">(), f);
    setHidden(overlay, true);
    return overlay;
}

void showOverlay(id overlay, bool shown) {
    // Alpha and hidden are set together so the overlay is fully shown or fully gone.
    send<void>(overlay, sel<"setAlpha:">(), shown ? 1.0 : 0.0);
    setHidden(overlay, !shown);
}

// An image view that behaves as a white layer: a translucent white overlay
// when it has no image, nothing when it has one.
void applyWhiteLayer(id self, bool f) {
    // Clearing the image view's own background substitute leaves only the overlay to give the
    // white look.
    put(self, sel<"setSubstitutedBackgroundColor:">(), color::clear());
    id overlay = property(self, sel<"contentsMultiplyView">());
    if (!overlay) overlay = makeOverlay(self, f);
    id layer = layerOf(self);
    id overlayLayer = layerOf(overlay);
    // The overlay copies the layer's corner radius on every call and clips, so it matches the
    // rounding.
    send<void>(overlayLayer, sel<"setCornerRadius:">(), send<double>(layer, sel<"cornerRadius">()));
    putFlag(overlay, sel<"setClipsToBounds:">(), true);
    static SEL setFilters = sel<"setFilters:">();
    // In light mode the layer's filters are removed and the overlay is hidden.
    if (!f) {
        send<void>(layer, setFilters, static_cast<id>(nullptr));
        showOverlay(overlay, false);
        return;
    }
    // With an image set, the same happens in dark mode: no filters and no overlay.
    if (property(self, sel<"image">())) {
        showOverlay(overlay, false);
        send<void>(layer, setFilters, static_cast<id>(nullptr));
        return;
    }
    // With no image in dark mode, the layer gets a multiply filter of black at alpha 0.15. It is
    // marked as a dark-mode filter so `sortFilters` enables it only in dark mode.
    send<void>(layer, setFilters, static_cast<id>(nullptr));
    put(layer, sel<"setSubstitutedContentsMultiplyColor:">(), color::clear());
    id filter = send<id>(host::lookUpClass("CAFilter"), sel<"filterWithType:">(), ns::string("multiplyColor"));
    send<void>(filter, sel<"setValue:forKey:">(), color::cgColor(color::white(0, 0.15)), ns::string("inputColor"));
    putFlag(filter, sel<"setIsDarkModeFilter:">(), true);
    send<void>(layer, setFilters, ns::array({filter}));
    // The layer's state is handed after its multiply substitute and filters are in place, and
    // before the overlay shows.
    handState(layer);
    showOverlay(overlay, true);
}

void ImageView_setDarkModeEnabled(id self, SEL, bool f) {
    registerOnce(self);
    // White-layer handling runs before the tint and view rules.
    if (flag(self, sel<"isWhiteLayerView">())) applyWhiteLayer(self, f);
    followTint(self, f);
    asView(self, f);
}

void ImageView_behaveAsWhiteLayerView(id self, SEL) {
    // The object is marked first, so that `handState` finds the flag set.
    putFlag(self, sel<"setIsWhiteLayerView:">(), true);
    handState(self);
}

void ImageView_setImage(id self, SEL cmd, id image) {
    constexpr long kAlwaysTemplate = 2;
    // With `shouldForceTemplateImage` set, a non-nil image is swapped for its always-template
    // version; nil passes as is.
    id shown = image && flag(self, sel<"shouldForceTemplateImage">())
                   ? send<id>(image, sel<"imageWithRenderingMode:">(), kAlwaysTemplate)
                   : image;
    hooks::previous<&ImageView_setImage>(self, cmd, shown);
    if (!flag(self, sel<"isWhiteLayerView">())) return;
    // Once an image arrives, the correct background of a white-layer view becomes clear.
    if (image) put(self, sel<"setCorrectBackgroundColor:">(), color::clear());
    handState(self);
}

// A switch entry point: flips dark mode together with Eclipse.
void ImageView_toggleDarkModeStuff(id, SEL) {
    // The switch reads the current setting and turns synchronisation the opposite way.
    if (settings().darkModeEnabled)
        eclipseSynchronisationOff();
    else
        eclipseSynchronisationOn();
}

id Filter_mutableCopy(id self, SEL cmd) {
    id copy = hooks::previous<&Filter_mutableCopy>(self, cmd);
    // Copies keep the dark-mode mark, which `sortFilters` needs because it puts copies on the
    // layer.
    putFlag(copy, sel<"setIsDarkModeFilter:">(), flag(self, sel<"isDarkModeFilter">()));
    return copy;
}

void Layer_setFilters(id self, SEL cmd, id filters) {
    hooks::previous<&Layer_setFilters>(self, cmd, filters);
    // A listening layer whose filters change in dark mode gets its state re-handed.
    // `isCheckingDarkMode` skips this while `Layer_setDarkModeEnabled` itself sets filters through
    // `sortFilters`.
    if (dark() && listening(self) && !flag(self, sel<"isCheckingDarkMode">()))
        handState(self);
}

// Dark-look filters run only in dark mode, the others only in light mode.
// The layer gets copies, which keep their mark. A vibrant look many labels
// share is left as it is: only its copy takes the state.
void sortFilters(id layer) {
    std::vector<id> filters = ns::items(property(layer, sel<"filters">()));
    if (filters.empty()) return;
    bool dark = views::dark();
    std::vector<id> sorted;
    for (id filter : filters) {
        // Example: in dark mode a marked filter is enabled and an unmarked one disabled; in light
        // mode it is the other way round.
        bool enabled = flag(filter, sel<"isDarkModeFilter">()) ? dark : !dark;
        bool shared = styling::isSharedLook(filter);
        // A shared look keeps its original untouched; only the layer's copy gets the enabled flag.
        if (!shared) putFlag(filter, sel<"setEnabled:">(), enabled);
        id copy = host::autorelease(send<id>(filter, sel<"mutableCopy">()));
        if (shared) putFlag(copy, sel<"setEnabled:">(), enabled);
        sorted.push_back(copy);
    }
    // The layer gets the list of copies, in the original order.
    put(layer, sel<"setFilters:">(), ns::array(sorted));
}

void Layer_setDarkModeEnabled(id self, SEL, bool f) {
    // The checking flag brackets all the work below so the `setFilters:` hook does not re-enter.
    putFlag(self, sel<"setIsCheckingDarkMode:">(), true);
    // The multiply colour is touched only on layers that respond to `contentsMultiplyColor`.
    bool hasMultiply = host::respondsTo(self, sel<"contentsMultiplyColor">());
    auto currentMultiply = [&] { return color::fromCGColor(property(self, sel<"contentsMultiplyColor">())); };
    auto setMultiply = [&](id colour) { put(self, sel<"setContentsMultiplyColor:">(), color::cgColor(colour)); };
    id substitutedFilter = property(self, sel<"substitutedCompositingFilter">());
    // On the first call, the layer becomes a listener. If it has no multiply substitute yet, its
    // current multiply colour becomes one, and it starts observing the dark-mode notification.
    // This branch leaves the compositing filter alone.
    if (!listening(self)) {
        putFlag(self, sel<"setHasChangeListener:">(), true);
        if (!property(self, sel<"substitutedContentsMultiplyColor">()) && hasMultiply)
            put(self, sel<"setSubstitutedContentsMultiplyColor:">(), currentMultiply());
        if (id s = property(self, sel<"substitutedContentsMultiplyColor">()); s && hasMultiply)
            setMultiply(f ? s : property(self, sel<"correctContentsMultiplyColor">()));
        host::localObserve(self, sel<"darkModeChanged:">(), listener::kDarkModeChanged);
    } else if (f) {
        id s = property(self, sel<"substitutedContentsMultiplyColor">());
        if (s && hasMultiply) setMultiply(s);
        if (substitutedFilter) put(self, sel<"setCompositingFilter:">(), filterOrNone(substitutedFilter));
        if (hasMultiply && !same(currentMultiply(), s)) setMultiply(s);
        if (!same(property(self, sel<"compositingFilter">()), substitutedFilter))
            put(self, sel<"setCompositingFilter:">(), filterOrNone(substitutedFilter));
    } else {
        // In light mode the recorded correct multiply colour and compositing filter are restored.
        if (property(self, sel<"substitutedContentsMultiplyColor">()) && hasMultiply)
            setMultiply(property(self, sel<"correctContentsMultiplyColor">()));
        if (substitutedFilter) put(self, sel<"setCompositingFilter:">(), property(self, sel<"correctCompositingFilter">()));
    }
    // Filters are sorted after the colours, and the flag is recorded last.
    sortFilters(self);
    putFlag(self, sel<"setIsCheckingDarkMode:">(), false);
    putFlag(self, sel<"setIsDarkModeEnabled:">(), f);
}

// Follows the layer pattern for the fill colour, then runs CALayer's added method so the layer
// rules also apply.
void Shape_setDarkModeEnabled(id self, SEL cmd, bool f) {
    putFlag(self, sel<"setIsCheckingDarkMode:">(), true);
    auto currentFill = [&] { return color::fromCGColor(property(self, sel<"fillColor">())); };
    auto setFill = [&](id colour) { put(self, sel<"setFillColor:">(), color::cgColor(colour)); };
    if (!listening(self)) {
        putFlag(self, sel<"setHasChangeListener:">(), true);
        // On the first call, the current fill becomes the substitute if none was set.
        if (!property(self, sel<"substitutedFillColor">())) put(self, sel<"setSubstitutedFillColor:">(), currentFill());
        if (id s = property(self, sel<"substitutedFillColor">())) setFill(f ? s : property(self, sel<"correctFillColor">()));
        host::localObserve(self, sel<"darkModeChanged:">(), listener::kDarkModeChanged);
    } else if (f) {
        id s = property(self, sel<"substitutedFillColor">());
        if (s) setFill(s);
        if (!same(currentFill(), s)) setFill(s);
    } else if (property(self, sel<"substitutedFillColor">())) {
        setFill(property(self, sel<"correctFillColor">()));
    }
    putFlag(self, sel<"setIsCheckingDarkMode:">(), false);
    hooks::callAs<void>(host::classNamed<"CALayer">(), self, cmd, f);
}

// --- backdrops ------------------------------------------------------------------

// Moves the backdrop towards the dark settings by the library's state.
void transitionToDark(id self, double weight) {
    // The class is looked up by name. A fresh default-settings instance is the target, released
    // once the transition holds it.
    Class dark = host::lookUpClass("ZPHBackdropViewSettings");
    id target = send<id>(send<id>(dark, sel<"alloc">()), sel<"initWithDefaultValues">());
    send<void>(self, sel<"transitionIncrementallyToSettings:weighting:">(), target, weight);
    host::release(target);
    send<void>(self, sel<"computeAndApplySettingsForTransition">());
}

void Backdrop_setDarkModeEnabled(id self, SEL, bool f) {
    registerOnce(self);
    // The weight follows the library's state, not `f`: 1 in dark mode, 0 in light.
    double weight = dark() ? 1.0 : 0.0;
    id output = host::ivar(self, "_outputSettings");
    // A combiner already blending stock settings with these settings is transitioned only when its
    // weighting differs. Any other output transitions whenever the class exists.
    if (ns::isKindOf(output, "_UIBackdropViewSettingsCombiner")) {
        if (ns::isKindOf(property(output, sel<"inputSettingsA">()), "_UIBackdropViewSettings") &&
            ns::isKindOf(property(output, sel<"inputSettingsB">()), "ZPHBackdropViewSettings") &&
            send<double>(output, sel<"weighting">()) != weight)
            transitionToDark(self, weight);
    } else if (host::lookUpClass("ZPHBackdropViewSettings")) {
        transitionToDark(self, weight);
    }
    putFlag(self, sel<"setIsDarkModeEnabled:">(), f);
}

void Backdrop_testDarkTrans(id self, SEL) {
    // Builds a backdrop from the default settings, puts it in self's place with self's frame at
    // the back, and removes self from its superview.
    id settings = send<id>(send<id>(host::lookUpClass("ZPHBackdropViewSettings"), sel<"alloc">()),
                           sel<"initWithDefaultValues">());
    id backdrop =
        send<id>(send<id>(host::lookUpClass("_UIBackdropView"), sel<"alloc">()), sel<"initWithSettings:">(), settings);
    host::release(settings);
    id superview = property(self, sel<"superview">());
    put(superview, sel<"addSubview:">(), backdrop);
    send<void>(backdrop, sel<"setFrame:">(), send<CGRect>(self, sel<"frame">()));
    put(superview, sel<"sendSubviewToBack:">(), backdrop);
    send<void>(self, sel<"removeFromSuperview">());
    host::release(backdrop);
}

// The backdrop's mask and corner setters reach its duplicate first.
template <int N, class T>
void forwardToDuplicate(id self, SEL cmd, T value) {
    send<void>(property(self, sel<"duplicatedBackdropView">()), cmd, value);
    hooks::previous<&forwardToDuplicate<N, T>>(self, cmd, value);
}

}  // namespace

void installDrawingPrimitivesGroup(hooks::Group& g) {
    // Properties are declared before the hooks that read them. The first list holds flags read
    // with `flag`, the second holds object values; alpha is among them because it is stored as a
    // colour.
    g.properties("UIView", {"hasChangeListener", "isDarkModeEnabled", "darkModeChangeInProgress"},
                 {"correctBackgroundColor", "substitutedBackgroundColor", "correctAlpha", "substitutedAlpha"})
        .properties("UIImageView", {"isWhiteLayerView", "shouldForceTemplateImage"},
                    {"contentsMultiplyView", "correctTintColor", "substitutedTintColor"})
        .properties("UIButton", {}, {"correctTintColor", "substitutedTintColor"})
        .properties("UIActivityIndicatorView", {}, {"correctSpinnerColor", "substitutedSpinnerColor"})
        .properties("UILabel", {}, {"correctTextColor", "substitutedTextColor"})
        .properties("CAFilter", {"isDarkModeFilter"})
        .properties("CALayer", {"isDarkModeEnabled", "hasChangeListener", "isCheckingDarkMode"},
                    {"disabledFilters", "correctContentsMultiplyColor", "substitutedContentsMultiplyColor",
                     "substitutedCompositingFilter", "correctCompositingFilter"})
        .properties("CAShapeLayer", {}, {"correctFillColor", "substitutedFillColor"})
        .properties("_UIBackdropView", {"useHRDCCStyle"}, {"duplicatedBackdropView"});

    // `hook` wraps an existing method reachable through `hooks::previous`, while `add` supplies a
    // new one. `darkModeChanged:` is added to every class with a state rule except the button,
    // label and image view, which take it from UIView.
    g.hook<&View_setAlpha>("UIView", "setAlpha:")
        .hook<&View_setBackgroundColor>("UIView", "setBackgroundColor:")
        .add<&darkModeChanged>("UIView", "darkModeChanged:")
        .add<&View_setDarkModeEnabled>("UIView", "setDarkModeEnabled:")
        .hook<&Spinner_setColor>("UIActivityIndicatorView", "setColor:")
        .add<&darkModeChanged>("UIActivityIndicatorView", "darkModeChanged:")
        .add<&Spinner_setDarkModeEnabled>("UIActivityIndicatorView", "setDarkModeEnabled:")
        .hook<&Button_setTintColor>("UIButton", "setTintColor:")
        .add<&Button_setDarkModeEnabled>("UIButton", "setDarkModeEnabled:")
        .hook<&Label_setTextColor>("UILabel", "setTextColor:")
        .add<&Label_setDarkModeEnabled>("UILabel", "setDarkModeEnabled:")
        .add<&ImageView_toggleDarkModeStuff>("UIImageView", "toggleDarkModeStuff")
        .hook<&ImageView_setTintColor>("UIImageView", "setTintColor:")
        .hook<&ImageView_setImage>("UIImageView", "setImage:")
        .add<&ImageView_setDarkModeEnabled>("UIImageView", "setDarkModeEnabled:")
        .add<&ImageView_behaveAsWhiteLayerView>("UIImageView", "behaveAsWhiteLayerView")
        .hook<&Filter_mutableCopy>("CAFilter", "mutableCopy")
        .hook<&Layer_setFilters>("CALayer", "setFilters:")
        .hook<&Layer_setCompositingFilter>("CALayer", "setCompositingFilter:")
        .hook<&Layer_setContentsMultiplyColor>("CALayer", "setContentsMultiplyColor:")
        .add<&darkModeChanged>("CALayer", "darkModeChanged:")
        .add<&Layer_setDarkModeEnabled>("CALayer", "setDarkModeEnabled:")
        .hook<&Shape_setFillColor>("CAShapeLayer", "setFillColor:")
        .add<&darkModeChanged>("CAShapeLayer", "darkModeChanged:")
        .add<&Shape_setDarkModeEnabled>("CAShapeLayer", "setDarkModeEnabled:")
        .add<&Backdrop_testDarkTrans>("_UIBackdropView", "testDarkTrans")
        .add<&darkModeChanged>("_UIBackdropView", "darkModeChanged:")
        .add<&Backdrop_setDarkModeEnabled>("_UIBackdropView", "setDarkModeEnabled:")
        .hook<&forwardToDuplicate<0, id>>("_UIBackdropView", "setFilterMaskImage:")
        .hook<&forwardToDuplicate<1, id>>("_UIBackdropView", "setGrayscaleTintMaskImage:")
        .hook<&forwardToDuplicate<2, id>>("_UIBackdropView", "setColorTintMaskImage:")
        .hook<&forwardToDuplicate<3, id>>("_UIBackdropView", "setColorBurnTintMaskImage:")
        .hook<&forwardToDuplicate<4, id>>("_UIBackdropView", "setDarkeningTintMaskImage:")
        .hook<&forwardToDuplicate<5, double>>("_UIBackdropView", "_setContinuousCornerRadius:");
}

}  // namespace umbranexi::primitives

// The kit's rows: views with a header and a subtitle label, bound rows that
// read and write their key, and link rows that act when tapped.
#include "sim/preferences/Kit.h"

#include "common/Block.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/SettingsFile.h"
#include "sim/preferences/RowStorage.h"
#include "sim/uikit/Support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sim::preferences {

namespace {

// Horizontal margin used by every row layout in this file.
constexpr double kInset = 16;
// UIKit's touch-up-inside control event; External_tap sends it so the link button runs its
// touch-up-inside actions.
constexpr unsigned long kTouchUpInside = 1UL << 6;

// Reinterprets the receiver as the given object struct; the caller must pass a receiver whose
// class installRows registered with that struct.
template <class T>
T* self_(id self) {
    return static_cast<T*>(self);
}

id newLabel(id colour) {
    id label = allocInit("UILabel");
    send<void>(label, sel("setTextColor:"), colour);
    return label;
}

void place(id view, CGRect frame) { send<void>(view, sel("setFrame:"), frame); }

// --- every row -----------------------------------------------------------------------

id Row_init(id self, SEL cmd) {
    // On a nullptr result nothing is built and nullptr is returned. The subclass inits here reach
    // this through their super call, and colour rows reach it through plain init.
    self = superSend<id>("STKRow", self, cmd);
    if (!self) return nullptr;
    auto* row = self_<RowObject>(self);
    row->headerLabel = Strong::adopt(newLabel(color::black()));
    row->subtitleLabel = Strong::adopt(newLabel(color::white(0.43, 1)));
    send<void>(self, sel("addSubview:"), row->headerLabel.get());
    send<void>(self, sel("addSubview:"), row->subtitleLabel.get());
    send<void>(self, sel("setBackgroundColor:"), color::whiteColor());
    return self;
}

void Row_setHeaderText(id self, SEL, id text) {
    send<void>(self_<RowObject>(self)->headerLabel.get(), sel("setText:"), text);
}
void Row_setSubtitleText(id self, SEL, id text) {
    send<void>(self_<RowObject>(self)->subtitleLabel.get(), sel("setText:"), text);
}
id Row_headerText(id self, SEL) { return send<id>(self_<RowObject>(self)->headerLabel.get(), sel("text")); }
id Row_subtitleText(id self, SEL) { return send<id>(self_<RowObject>(self)->subtitleLabel.get(), sel("text")); }
id Row_headerLabel(id self, SEL) { return self_<RowObject>(self)->headerLabel; }
id Row_subtitleLabel(id self, SEL) { return self_<RowObject>(self)->subtitleLabel; }

// A row has a subtitle when its subtitle label's text is non-empty; this decides both its height
// and its layout.
bool hasSubtitle(id row) { return !ns::utf8(Row_subtitleText(row, nullptr)).empty(); }

// 60 points with a subtitle and 44 without; containers add these up to size themselves.
double Row_preferredHeight(id self, SEL) { return hasSubtitle(self) ? 60 : 44; }

void Row_layoutSubviews(id self, SEL cmd) {
    superSend<void>("STKRow", self, cmd);
    auto* row = self_<RowObject>(self);
    double width = row->frame.size.width;
    if (hasSubtitle(self)) {
        // Labels stop 70 points short of the right margin to leave room for a switch or swatch,
        // e.g. a 375-wide row gives 375 - 32 - 70 = 273.
        place(row->headerLabel, CGRectMake(kInset, 8, width - 2 * kInset - 70, 22));
        place(row->subtitleLabel, CGRectMake(kInset, 32, width - 2 * kInset - 70, 18));
    } else {
        place(row->headerLabel, CGRectMake(kInset, 11, width - 2 * kInset - 70, 22));
        // With no subtitle the 22-point header sits at y 11, centred in the 44-point row, and the
        // subtitle label shrinks to zero size at the row's bottom edge.
        place(row->subtitleLabel, CGRectMake(kInset, 44, 0, 0));
    }
}

// Plain rows do nothing when tapped; subclasses register their own tap.
void Row_tap(id, SEL) {}

// --- bound rows ------------------------------------------------------------------------

void Bound_setIdentifier(id self, SEL, id s) { self_<BoundRowObject>(self)->identifier = ns::utf8(s); }
void Bound_setKey(id self, SEL, id s) { self_<BoundRowObject>(self)->key = ns::utf8(s); }
id Bound_identifier(id self, SEL) { return ns::string(self_<BoundRowObject>(self)->identifier); }
id Bound_key(id self, SEL) { return ns::string(self_<BoundRowObject>(self)->key); }
void Bound_setChangeHandler(id self, SEL, id block) { self_<BoundRowObject>(self)->changeHandler = block; }

// After the user changed the value: write it, then tell whoever asked.
void userChanged(id self, plist::Value value) {
    auto* row = self_<BoundRowObject>(self);
    // A row lacking identifier or key keeps its value only in its control. The change handler runs
    // next whether or not anything was written.
    if (!row->identifier.empty() && !row->key.empty()) storeValue(row->identifier, row->key, std::move(value));
    // Keeps a reference to the row for the length of the handler call.
    Strong keep(self);
    host::invokeBlock(row->changeHandler);
}

std::optional<plist::Value> stored(id self) {
    auto* row = self_<BoundRowObject>(self);
    // An unbound row reports no stored value, the same as a missing key, so the load methods fall
    // back to their defaults.
    if (row->identifier.empty() || row->key.empty()) return std::nullopt;
    return storedValue(row->identifier, row->key);
}

// --- switch rows -------------------------------------------------------------------------

id switchOf(id self) { return self_<SwitchRowObject>(self)->switchView; }
bool isOn(id self) { return send<bool>(switchOf(self), sel("isOn")); }

// The knob is drawn by its background: green when on, grey when off.
void showSwitch(id self) {
    // Must run after every state change for the colour to match; setOn and init call it.
    id colour = isOn(self) ? color::rgba(0.3, 0.85, 0.39, 1) : color::white(0.9, 1);
    send<void>(switchOf(self), sel("setBackgroundColor:"), colour);
}

id Switch_init(id self, SEL cmd) {
    self = superSend<id>("STKSwitchRow", self, cmd);
    if (!self) return nullptr;
    auto* row = self_<SwitchRowObject>(self);
    row->switchView = Strong::adopt(allocInit("UISwitch"));
    // The radius is half the 31-point height the switch gets in layout, which rounds its ends.
    send<void>(row->switchView.get(), sel("_setContinuousCornerRadius:"), 15.5);
    send<void>(self, sel("addSubview:"), row->switchView.get());
    showSwitch(self);
    return self;
}

// Only the value used when nothing is stored; the switch does not change until loadValue runs.
void Switch_setDefaultValue(id self, SEL, bool value) { self_<SwitchRowObject>(self)->fallback = value; }
bool Switch_defaultValue(id self, SEL) { return self_<SwitchRowObject>(self)->fallback; }

void Switch_setOn(id self, SEL, bool on) {
    send<void>(switchOf(self), sel("setOn:"), on);
    showSwitch(self);
}

void Switch_loadValue(id self, SEL) {
    std::optional<plist::Value> value = stored(self);
    // The stored value goes through prefs::boolValue; a missing key, an unbound row or a value
    // boolValue rejects all fall back to the default.
    std::optional<bool> b = value ? prefs::boolValue(*value) : std::nullopt;
    Switch_setOn(self, nullptr, b.value_or(self_<SwitchRowObject>(self)->fallback));
}

bool Switch_isOn(id self, SEL) { return isOn(self); }
id Switch_value(id self, SEL) { return ns::number(isOn(self)); }

void Switch_toggle(id self, SEL) {
    // Also registered as tap, so a tap flips the state, redraws it and writes the new bool.
    bool on = !isOn(self);
    Switch_setOn(self, nullptr, on);
    userChanged(self, plist::Value(on));
}

void Switch_layoutSubviews(id self, SEL cmd) {
    superSend<void>("STKSwitchRow", self, cmd);
    auto* row = self_<SwitchRowObject>(self);
    // A 51 by 31 switch held 16 points from the right edge and centred vertically, e.g. y = (44 -
    // 31) / 2 = 6.5 in a 44-point row.
    place(row->switchView, CGRectMake(row->frame.size.width - kInset - 51, (row->frame.size.height - 31) / 2, 51, 31));
}

// --- slider rows ---------------------------------------------------------------------------

id sliderOf(id self) { return self_<SliderRowObject>(self)->slider; }
// The slider holds a float, widened here, so a value such as 0.1 comes back with float precision.
double sliderValue(id self) { return send<float>(sliderOf(self), sel("value")); }

id SliderRow_init(id self, SEL cmd) {
    self = superSend<id>("STKSliderRow", self, cmd);
    if (!self) return nullptr;
    auto* row = self_<SliderRowObject>(self);
    row->slider = Strong::adopt(allocInit("UISlider"));
    // The slider's grey background serves as the track, and the blue fill subview is resized in
    // layout to show the value.
    send<void>(row->slider.get(), sel("setBackgroundColor:"), color::white(0.85, 1));
    row->fill = Strong::adopt(allocInit("UIView"));
    send<void>(row->fill.get(), sel("setBackgroundColor:"), color::rgba(0, 0.478, 1, 1));
    send<void>(row->slider.get(), sel("addSubview:"), row->fill.get());
    row->valueLabel = Strong::adopt(newLabel(color::white(0.43, 1)));
    send<void>(self, sel("addSubview:"), row->slider.get());
    send<void>(self, sel("addSubview:"), row->valueLabel.get());
    return self;
}

// A stored number as the slider takes it: reals and integers as they are,
// anything else through the settings' own conversion.
std::optional<double> numberOf(const plist::Value& value) {
    // A stored real or integer is taken directly; only other value types go through floatValue,
    // and anything it rejects gives no number.
    if (const auto* d = value.as<double>()) return *d;
    if (const auto* i = value.as<std::int64_t>()) return static_cast<double>(*i);
    if (std::optional<float> f = prefs::floatValue(value)) return *f;
    return std::nullopt;
}

std::string formatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// The value label, and the track filled up to the value.
void showSliderValue(id self) {
    auto* row = self_<SliderRowObject>(self);
    // With showsValue off the label is emptied, not hidden; on, a value of 0.5 shows as "0.50".
    std::string text = row->showsValue ? formatNumber(sliderValue(self)) : "";
    send<void>(row->valueLabel.get(), sel("setText:"), ns::string(text));
    // Requests layout so the fill width is worked out again from the new value.
    send<void>(self, sel("setNeedsLayout"));
}

id SliderRow_slider(id self, SEL) { return sliderOf(self); }
void SliderRow_setShowsValue(id self, SEL, bool shows) {
    self_<SliderRowObject>(self)->showsValue = shows;
    showSliderValue(self);
}
bool SliderRow_showsValue(id self, SEL) { return self_<SliderRowObject>(self)->showsValue; }
double SliderRow_preferredHeight(id, SEL) { return 76; }

void SliderRow_loadValue(id self, SEL) {
    std::optional<plist::Value> value = stored(self);
    // A missing or non-numeric stored value leaves the slider where it was, but the label is
    // refreshed either way.
    if (std::optional<double> v = value ? numberOf(*value) : std::nullopt)
        send<void>(sliderOf(self), sel("setValue:"), static_cast<float>(*v));
    showSliderValue(self);
}

id SliderRow_value(id self, SEL) { return ns::numberWithDouble(sliderValue(self)); }

// The user moved the slider; the slider keeps the value inside its range.
void SliderRow_slideToValue(id self, SEL, double v) {
    // The value written is read back from the slider rather than taken from v, so what gets stored
    // is whatever the slider kept.
    send<void>(sliderOf(self), sel("setValue:"), static_cast<float>(v));
    showSliderValue(self);
    userChanged(self, plist::Value(sliderValue(self)));
}

void SliderRow_layoutSubviews(id self, SEL cmd) {
    superSend<void>("STKSliderRow", self, cmd);
    auto* row = self_<SliderRowObject>(self);
    double width = row->frame.size.width;
    place(row->headerLabel, CGRectMake(kInset, 8, width - 2 * kInset - 60, 22));
    place(row->valueLabel, CGRectMake(width - kInset - 56, 8, 56, 22));
    double track = width - 2 * kInset;
    place(row->slider, CGRectMake(kInset, 46, track, 4));
    // Fill fraction is (value - minimum) / span, clamped to 0..1, e.g. range 0 to 10 with value
    // 2.5 on a 343-point track gives 85.75 points; a span of zero or less gives no fill.
    double minimum = send<float>(row->slider.get(), sel("minimumValue"));
    double span = send<float>(row->slider.get(), sel("maximumValue")) - minimum;
    double part = span > 0 ? std::clamp((sliderValue(self) - minimum) / span, 0.0, 1.0) : 0;
    place(row->fill, CGRectMake(0, 0, track * part, 4));
}

// --- colour rows ------------------------------------------------------------------------------

id ColorRow_initWithKeyIdentifierDefault(id self, SEL, id key, id identifier, id fallback) {
    // Sends init to self rather than super, so the inherited STKRow init builds the labels before
    // the colour fields are set.
    static SEL init = sel("init");
    self = send<id>(self, init);
    if (!self) return nullptr;
    auto* row = self_<ColorRowObject>(self);
    row->key = ns::utf8(key);
    row->identifier = ns::utf8(identifier);
    row->fallback = ns::utf8(fallback);
    row->swatch = Strong::adopt(allocInit("UIView"));
    send<void>(row->swatch.get(), sel("_setContinuousCornerRadius:"), 6.0);
    send<void>(self, sel("addSubview:"), row->swatch.get());
    // Loads at construction so the swatch and subtitle show the stored or fallback colour at once;
    // this depends on key, identifier and fallback being set just above.
    send<void>(self, sel("loadValue"));
    return self;
}

void showColor(id self) {
    auto* row = self_<ColorRowObject>(self);
    send<void>(row->subtitleLabel.get(), sel("setText:"), ns::string(row->color));
    // The subtitle shows the raw string even when it is not a valid colour, and such a value gets
    // a mid-grey swatch.
    std::optional<std::string> hex = normalizedColor(row->color);
    id colour = color::white(0.5, 1);
    if (hex) {
        // hex is "#RRGGBB", so substr(1) is the six digits, e.g. "#FF8000" gives red 1, green
        // 128/255 and blue 0.
        unsigned long v = std::stoul(hex->substr(1), nullptr, 16);
        colour = color::rgba(((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0, 1);
    }
    send<void>(row->swatch.get(), sel("setBackgroundColor:"), colour);
}

void ColorRow_loadValue(id self, SEL) {
    auto* row = self_<ColorRowObject>(self);
    std::optional<plist::Value> value = stored(self);
    const std::string* s = value ? value->as<std::string>() : nullptr;
    // Only a stored string counts, and any other stored type falls back like a missing key; the
    // string is shown as stored, without normalising.
    row->color = s ? *s : row->fallback;
    showColor(self);
}

id ColorRow_value(id self, SEL) { return ns::string(self_<ColorRowObject>(self)->color); }

// The user picked a colour; NO (and nothing written) when it is no colour.
bool ColorRow_chooseColor(id self, SEL, id text) {
    // Input is normalised before it is stored, so " ff0000" is saved and shown as "#FF0000".
    std::optional<std::string> hex = normalizedColor(ns::utf8(text));
    if (!hex) return false;
    self_<ColorRowObject>(self)->color = *hex;
    showColor(self);
    userChanged(self, plist::Value(*hex));
    return true;
}

void ColorRow_layoutSubviews(id self, SEL cmd) {
    superSend<void>("STKColorRow", self, cmd);
    auto* row = self_<ColorRowObject>(self);
    // A 28-point swatch at the right inset, centred vertically.
    place(row->swatch, CGRectMake(row->frame.size.width - kInset - 28, (row->frame.size.height - 28) / 2, 28, 28));
}

// --- link rows ---------------------------------------------------------------------------------

void PageLink_setViewController(id self, SEL, id controller) {
    self_<PageLinkRowObject>(self)->viewController = controller;
}
id PageLink_viewController(id self, SEL) { return self_<PageLinkRowObject>(self)->viewController; }

// Shows the assigned controller from the row's page: an alert is presented,
// anything else pushed.
void PageLink_tap(id self, SEL) {
    id controller = self_<PageLinkRowObject>(self)->viewController;
    id page = send<id>(self, sel("page"));
    // Nothing happens without an assigned controller or when the row is not on a page (see
    // Row_page).
    if (!controller || !page) return;
    id navigation = send<id>(page, sel("navigationController"));
    if (ns::isKindOf(controller, "UIAlertController")) {
        // Alerts are presented modally from the navigation controller instead of pushed onto it.
        send<void>(navigation, sel("presentViewController:animated:completion:"), controller, true,
                   static_cast<id>(nullptr));
        return;
    }
    send<void>(navigation, sel("pushViewController:animated:"), controller, true);
}

id External_init(id self, SEL cmd) {
    self = superSend<id>("STKExternalLinkRow", self, cmd);
    if (!self) return nullptr;
    auto* row = self_<ExternalLinkRowObject>(self);
    row->linkButton = Strong::adopt(allocInit("UIButton"));
    send<void>(self, sel("addSubview:"), row->linkButton.get());
    return self;
}

id External_linkButton(id self, SEL) { return self_<ExternalLinkRowObject>(self)->linkButton; }

void External_layoutSubviews(id self, SEL cmd) {
    superSend<void>("STKExternalLinkRow", self, cmd);
    auto* row = self_<ExternalLinkRowObject>(self);
    // The button fills the whole row.
    place(row->linkButton, CGRectMake(0, 0, row->frame.size.width, row->frame.size.height));
}

void External_tap(id self, SEL) {
    // The tap fires the button's touch-up-inside actions, so whatever target was attached to
    // linkButton runs.
    send<void>(self_<ExternalLinkRowObject>(self)->linkButton.get(), sel("sendActionsForControlEvents:"),
               kTouchUpInside);
}

void Action_setAction(id self, SEL, id block) { self_<ActionLinkRowObject>(self)->action = block; }
void Action_tap(id self, SEL) {
    // Keeps a reference to the row while its action block runs.
    Strong keep(self);
    host::invokeBlock(self_<ActionLinkRowObject>(self)->action);
}

// The page a row is shown on: through its container and section view controller.
id Row_page(id self, SEL) {
    id container = send<id>(self, sel("superview"));
    // Only a row whose direct superview is a section container has a page; otherwise, or when the
    // container's section view controller is gone, this gives nullptr.
    if (!ns::isKindOf(container, "STKSectionContainer")) return nullptr;
    return send<id>(send<id>(container, sel("sectionViewController")), sel("page"));
}

}  // namespace

// True only for a bound row with identifier and key that has nothing stored under its key;
// pageText marks such rows "[default]".
bool showsDefault(id row) {
    if (!ns::isKindOf(row, "STKBoundRow")) return false;
    auto* bound = self_<BoundRowObject>(row);
    if (bound->identifier.empty() || bound->key.empty()) return false;  // kept in memory only
    return !stored(row).has_value();
}

// Superclasses are registered before the classes built on them: STKRow, then STKBoundRow, then the
// bound and link rows.
void installRows(Runtime& rt) {
    ClassBuilder<RowObject>(rt, "STKRow", "UIView")
        .method("init", &Row_init)
        .method("setHeaderText:", &Row_setHeaderText)
        .method("setSubtitleText:", &Row_setSubtitleText)
        .method("headerText", &Row_headerText)
        .method("subtitleText", &Row_subtitleText)
        .method("headerLabel", &Row_headerLabel)
        .method("subtitleLabel", &Row_subtitleLabel)
        .method("preferredHeight", &Row_preferredHeight)
        .method("layoutSubviews", &Row_layoutSubviews)
        .method("page", &Row_page)
        .method("tap", &Row_tap);

    ClassBuilder<BoundRowObject>(rt, "STKBoundRow", "STKRow")
        .method("setIdentifier:", &Bound_setIdentifier)
        .method("identifier", &Bound_identifier)
        .method("setKey:", &Bound_setKey)
        .method("key", &Bound_key)
        .method("setChangeHandler:", &Bound_setChangeHandler);

    ClassBuilder<SwitchRowObject>(rt, "STKSwitchRow", "STKBoundRow")
        .method("init", &Switch_init)
        .method("setDefaultValue:", &Switch_setDefaultValue)
        .method("defaultValue", &Switch_defaultValue)
        .method("loadValue", &Switch_loadValue)
        .method("isOn", &Switch_isOn)
        .method("setOn:", &Switch_setOn)
        .method("value", &Switch_value)
        .method("toggle", &Switch_toggle)
        .method("tap", &Switch_toggle)
        .method("layoutSubviews", &Switch_layoutSubviews);

    ClassBuilder<SliderRowObject>(rt, "STKSliderRow", "STKBoundRow")
        .method("init", &SliderRow_init)
        .method("titleLabel", &Row_headerLabel)
        .method("slider", &SliderRow_slider)
        .method("setShowsValue:", &SliderRow_setShowsValue)
        .method("showsValue", &SliderRow_showsValue)
        .method("loadValue", &SliderRow_loadValue)
        .method("value", &SliderRow_value)
        .method("slideToValue:", &SliderRow_slideToValue)
        .method("preferredHeight", &SliderRow_preferredHeight)
        .method("layoutSubviews", &SliderRow_layoutSubviews);

    ClassBuilder<ColorRowObject>(rt, "STKColorRow", "STKBoundRow")
        .method("initWithKey:identifier:defaultColor:", &ColorRow_initWithKeyIdentifierDefault)
        .method("loadValue", &ColorRow_loadValue)
        .method("value", &ColorRow_value)
        .method("chooseColor:", &ColorRow_chooseColor)
        .method("layoutSubviews", &ColorRow_layoutSubviews);

    ClassBuilder<PageLinkRowObject>(rt, "STKPageLinkRow", "STKRow")
        .method("setViewController:", &PageLink_setViewController)
        .method("viewController", &PageLink_viewController)
        .method("tap", &PageLink_tap);

    ClassBuilder<ExternalLinkRowObject>(rt, "STKExternalLinkRow", "STKRow")
        .method("init", &External_init)
        .method("linkButton", &External_linkButton)
        .method("layoutSubviews", &External_layoutSubviews)
        .method("tap", &External_tap);

    ClassBuilder<ActionLinkRowObject>(rt, "STKActionLinkRow", "STKRow")
        .method("setAction:", &Action_setAction)
        .method("tap", &Action_tap);
}

}  // namespace sim::preferences

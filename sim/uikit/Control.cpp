/*
 * Implements UIControl's state flags and target/action table, and builds UIButton, UISwitch and
 * UISlider on top of it. state() folds a control's three flags into one bitmask. The button uses
 * that mask to look up its per-state title, colour and image, falling back to the normal state.
 * Each button setter that can change what it shows ends in refreshButton, which pushes the current
 * state's values into the label and image subviews made in initWithFrame:, and layoutSubviews then
 * sizes them. Actions flow from sendActionsForControlEvents: through sendAction:to:forEvent:,
 * which picks a call shape from the target method's type encoding.
 */
#include "sim/uikit/Control.h"

#include "sim/foundation/Dictionary.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/Support.h"

#include <algorithm>

namespace sim {

// Normal is 0 and each other flag is its own bit, so a disabled, selected control reports 2 | 4 =
// 6.
unsigned long ControlObject::state() const {
    unsigned long s = kStateNormal;
    if (highlighted) s |= kStateHighlighted;
    if (!enabled) s |= kStateDisabled;
    if (selected) s |= kStateSelected;
    return s;
}

namespace {

ControlObject* Ct(id self) { return as<ControlObject>(self); }
ButtonObject* B(id self) { return as<ButtonObject>(self); }

// --- UIControl -------------------------------------------------------------------

unsigned long state(id self, SEL) { return Ct(self)->state(); }

// A pair with the same target and action gains the new event bits instead of being added a second
// time: adding TouchDown (1) and then TouchUpInside (64) leaves one entry with events 65.
void addTarget(id self, SEL, id target, SEL action, unsigned long events) {
    auto& list = Ct(self)->targets;
    for (auto& t : list) {
        if (t.target.get() != target || t.action != action) continue;
        t.events |= events;
        return;
    }
    list.push_back({WeakRef(target), action, events});
}

// A none target or action removes every pair for those events.
void removeTarget(id self, SEL, id target, SEL action, unsigned long events) {
    // Bits are cleared on every matching pair, and a pair is dropped only once no events remain:
    // removing TouchDown from an entry with events 65 keeps it with 64.
    auto& list = Ct(self)->targets;
    for (auto& t : list)
        if ((!target || t.target.get() == target) && (!action || t.action == action)) t.events &= ~events;
    std::erase_if(list, [](const ControlTarget& t) { return t.events == 0; });
}

// Targets whose weak reference has gone empty are skipped, so the array can be shorter than the
// table.
id allTargets(id self, SEL) {
    std::vector<Strong> out;
    for (const auto& t : Ct(self)->targets)
        if (id target = t.target.get()) out.emplace_back(target);
    return makeArray(out);
}

// Actions take no argument, the sender, or the sender and an event (none here).
void sendAction(id self, SEL, SEL action, id target, id) {
    // The target's method gets as many arguments as its encoding "v@:", "v@:@" or "v@:@@" asks
    // for; a method with any other encoding is found but not called.
    if (!target || !action || !host::respondsTo(target, action)) return;
    const char* types = nullptr;
    IMP imp = host::msgLookup(target, action, &types);
    std::string t = types;
    if (t == "v@:") callImp<void>(imp, target, action);
    else if (t == "v@:@") callImp<void>(imp, target, action, self);
    else if (t == "v@:@@") callImp<void>(imp, target, action, self, static_cast<id>(nullptr));
}

void sendActions(id self, SEL, unsigned long events) {
    static SEL sendActionSel = sel("sendAction:to:forEvent:");
    // keep holds the control alive while actions run, and the table is copied first, so an action
    // that adds or removes targets does not disturb this loop.
    Strong keep(self);
    std::vector<ControlTarget> list = Ct(self)->targets;
    for (const auto& t : list) {
        // Each live target is held for its own send. The send goes through
        // sendAction:to:forEvent:, so a subclass that overrides that method sees every action.
        Strong target(t.target.get());
        if (target && (t.events & events)) send<void>(self, sendActionSel, t.action, target.get(), static_cast<id>(nullptr));
    }
}

// --- UIButton ------------------------------------------------------------------------

id forState(const std::map<unsigned long, Strong>& values, unsigned long state) {
    // Only the exact state is tried, then normal: a highlighted and selected button (5) with a
    // title only for highlighted (1) shows its normal title.
    if (auto it = values.find(state); it != values.end()) return it->second;
    if (auto it = values.find(kStateNormal); it != values.end()) return it->second;
    return nullptr;
}

// Shows the title, title colour and image of the current state, through the
// subviews' setters.
void refreshButton(id self) {
    static SEL setText = sel("setText:"), setTextColor = sel("setTextColor:"), setImage = sel("setImage:");
    auto* b = B(self);
    unsigned long s = b->state();
    // A nil from forState is passed on as well, so removing a state's title clears the label.
    send<void>(b->titleLabel.get(), setText, forState(b->titles, s));
    // A system button without a title colour shows its title in its tint.
    id colour = forState(b->titleColors, s);
    if (!colour && b->buttonType == kButtonSystem) colour = send<id>(self, sel("tintColor"));
    // When no colour is found, the label keeps whatever colour it already had.
    if (colour) send<void>(b->titleLabel.get(), setTextColor, colour);
    send<void>(b->imageView.get(), setImage, forState(b->images, s));
}

// The image view is added before the title label, so the label sits above it.
id initButton(id self, SEL cmd, CGRect frame) {
    static SEL addSubview = sel("addSubview:");
    self = superSend<id>("UIButton", self, cmd, frame);
    if (!self) return self;
    auto* b = B(self);
    b->imageView = Strong::adopt(allocInit("UIImageView"));
    b->titleLabel = Strong::adopt(allocInit("UIButtonLabel"));
    send<void>(self, addSubview, b->imageView.get());
    send<void>(self, addSubview, b->titleLabel.get());
    return self;
}

id buttonWithType(id cls, SEL, long type) {
    static SEL alloc = sel("alloc"), initWithFrame = sel("initWithFrame:");
    // buttonType is set only after initWithFrame: has run, so the refresh afterwards is what gives
    // a system button its tint-coloured title.
    id button = send<id>(send<id>(cls, alloc), initWithFrame, CGRect{});
    B(button)->buttonType = type;
    refreshButton(button);
    return host::autorelease(button);
}

// Re-runs refreshButton, where a system button without a title colour reads tintColor again.
void buttonTintChanged(id self, SEL) { refreshButton(self); }

// A button label's default text attributes: its font under "NSFont" and the
// colour it draws with under "NSColor" (missing while it has none).
id cachedDefaultAttributes(id self, SEL) {
    auto* label = static_cast<LabelObject*>(self);
    return makeDictionary({{makeString("NSFont"), label->font.get()}, {makeString("NSColor"), label->textColor.get()}});
}

// The image sits at the leading edge, as tall as the button; the title takes
// the rest, centred.
void layoutButton(id self, SEL cmd) {
    static SEL setFrame = sel("setFrame:"), setAlignment = sel("setTextAlignment:");
    superSend<void>("UIButton", self, cmd);
    auto* b = B(self);
    CGRect bounds = b->bounds();
    // A 100 by 40 button with an image for its current state puts a 40 by 40 image at the left,
    // and the label gets x 40 and width 60. Without such an image, the label takes the full width.
    double side = forState(b->images, b->state()) ? bounds.size.height : 0;
    send<void>(b->imageView.get(), setFrame, CGRectMake(0, 0, side, side));
    send<void>(b->titleLabel.get(), setFrame, CGRectMake(side, 0, bounds.size.width - side, bounds.size.height));
    // Alignment 1 centres the title within its frame.
    send<void>(b->titleLabel.get(), setAlignment, 1L);
}

// A nil value removes the entry, so that state falls back to the normal value.
void setIn(std::map<unsigned long, Strong>& values, id value, unsigned long state) {
    if (value) values[state] = value;
    else values.erase(state);
}

id titleForState(id self, SEL, unsigned long s) { return forState(B(self)->titles, s); }
void setTitle(id self, SEL, id title, unsigned long s) {
    setIn(B(self)->titles, title, s);
    refreshButton(self);
}
id titleColorForState(id self, SEL, unsigned long s) { return forState(B(self)->titleColors, s); }
void setTitleColor(id self, SEL, id colour, unsigned long s) {
    setIn(B(self)->titleColors, colour, s);
    refreshButton(self);
}
id imageForState(id self, SEL, unsigned long s) { return forState(B(self)->images, s); }
void setImage(id self, SEL, id image, unsigned long s) {
    setIn(B(self)->images, image, s);
    refreshButton(self);
}
id currentTitle(id self, SEL) { return forState(B(self)->titles, B(self)->state()); }

// One setter per flag member. UIControl registers it for all three flags, so every control uses
// it, but only buttons have per-state content to refresh.
template <bool ControlObject::*Flag>
void setButtonFlag(id self, SEL, bool on) {
    Ct(self)->*Flag = on;
    if (host::isKindOf(self, self->isa->runtime->lookUp("UIButton"))) refreshButton(self);
}

void setHighlightedAnimated(id self, SEL, bool on, bool) {
    // Sends setHighlighted: rather than writing the flag, so an override of that setter still
    // runs; the animated argument is ignored.
    static SEL setHighlighted = sel("setHighlighted:");
    send<void>(self, setHighlighted, on);
}

// --- UISwitch ---------------------------------------------------------------------------

void setOnAnimated(id self, SEL, bool on, bool) { as<SwitchObject>(self)->on = on; }

// --- UISlider ---------------------------------------------------------------------------

// The value stays inside the range; moving an end past the other moves both.
void setSliderValue(id self, SEL, float v) {
    auto* s = as<SliderObject>(self);
    // std::clamp needs the minimum no greater than the maximum, which the two range setters below
    // preserve.
    s->value = std::clamp(v, s->minimumValue, s->maximumValue);
}
void setSliderValueAnimated(id self, SEL, float v, bool) { setSliderValue(self, nullptr, v); }
void setMinimumValue(id self, SEL, float v) {
    auto* s = as<SliderObject>(self);
    s->minimumValue = v;
    // Raising the minimum past the maximum drags the maximum with it, and then the value is
    // clamped. With range 0 to 1 and value 0.5, setMinimumValue: 2 gives range 2 to 2 and value 2.
    s->maximumValue = std::max(s->maximumValue, v);
    s->value = std::clamp(s->value, s->minimumValue, s->maximumValue);
}
void setMaximumValue(id self, SEL, float v) {
    auto* s = as<SliderObject>(self);
    s->maximumValue = v;
    // Mirrors setMinimumValue: lowering the maximum below the minimum drags the minimum down with
    // it.
    s->minimumValue = std::min(s->minimumValue, v);
    s->value = std::clamp(s->value, s->minimumValue, s->maximumValue);
}

}  // namespace

// Each flag gets two getters, the plain name and its is-form, and a custom setter instead of a
// generated one so that buttons refresh.
void installControls(Runtime& rt) {
    ClassBuilder<ControlObject>(rt, "UIControl", "UIView")
        .readonly<&ControlObject::enabled>("enabled")
        .readonly<&ControlObject::enabled>("isEnabled")
        .method("setEnabled:", &setButtonFlag<&ControlObject::enabled>)
        .readonly<&ControlObject::selected>("selected")
        .readonly<&ControlObject::selected>("isSelected")
        .method("setSelected:", &setButtonFlag<&ControlObject::selected>)
        .readonly<&ControlObject::highlighted>("highlighted")
        .readonly<&ControlObject::highlighted>("isHighlighted")
        .method("setHighlighted:", &setButtonFlag<&ControlObject::highlighted>)
        .method("setHighlighted:animated:", &setHighlightedAnimated)
        .method("state", &state)
        .method("addTarget:action:forControlEvents:", &addTarget)
        .method("removeTarget:action:forControlEvents:", &removeTarget)
        .method("allTargets", &allTargets)
        .method("sendAction:to:forEvent:", &sendAction)
        .method("sendActionsForControlEvents:", &sendActions);

    // A button's title label is a label of the button's own kind; it keeps
    // the attributes its title is drawn with by default.
    ClassBuilder<LabelObject>(rt, "UIButtonLabel", "UILabel")
        .method("_cachedDefaultAttributes", &cachedDefaultAttributes);

    // The ivar entries expose the label and image view under _titleView and _imageView as well as
    // through their getters.
    ClassBuilder<ButtonObject>(rt, "UIButton", "UIControl")
        .classMethod("buttonWithType:", &buttonWithType)
        .method("initWithFrame:", &initButton)
        .readonly<&ButtonObject::buttonType>("buttonType")
        .readonly<&ButtonObject::titleLabel>("titleLabel")
        .readonly<&ButtonObject::imageView>("imageView")
        .method("titleForState:", &titleForState)
        .method("setTitle:forState:", &setTitle)
        .method("titleColorForState:", &titleColorForState)
        .method("setTitleColor:forState:", &setTitleColor)
        .method("imageForState:", &imageForState)
        .method("setImage:forState:", &setImage)
        .method("currentTitle", &currentTitle)
        .method("tintColorDidChange", &buttonTintChanged)
        .method("layoutSubviews", &layoutButton)
        .ivar<&ButtonObject::titleLabel>("_titleView")
        .ivar<&ButtonObject::imageView>("_imageView");

    ClassBuilder<SwitchObject>(rt, "UISwitch", "UIControl")
        .property<&SwitchObject::on>("on")
        .readonly<&SwitchObject::on>("isOn")
        .method("setOn:animated:", &setOnAnimated)
        .property<&SwitchObject::onTintColor>("onTintColor")
        .property<&SwitchObject::thumbTintColor>("thumbTintColor");

    // Value and range have read-only getters and custom setters, so every change passes through
    // the clamping above.
    ClassBuilder<SliderObject>(rt, "UISlider", "UIControl")
        .readonly<&SliderObject::value>("value")
        .method("setValue:", &setSliderValue)
        .method("setValue:animated:", &setSliderValueAnimated)
        .readonly<&SliderObject::minimumValue>("minimumValue")
        .method("setMinimumValue:", &setMinimumValue)
        .readonly<&SliderObject::maximumValue>("maximumValue")
        .method("setMaximumValue:", &setMaximumValue)
        .property<&SliderObject::minimumTrackTintColor>("minimumTrackTintColor")
        .property<&SliderObject::maximumTrackTintColor>("maximumTrackTintColor")
        .property<&SliderObject::thumbTintColor>("thumbTintColor");
}

}  // namespace sim

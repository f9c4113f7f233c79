// Text in the profile's colours: the text-colour rule of labels (black or
// white text becomes the text colour, the system blue the tint colours,
// mid-tone text too dim for the dark ground is lifted until it reads),
// text views in white on a clear ground, text fields without a background
// of their own, and the invert family that darkens field and alert-action
// views through a colour-inversion filter.
#include "applications/generic/GenericViews.h"
#include "applications/generic/Styling.h"

#include <algorithm>
#include <array>

namespace umbraneapps::generic {

namespace {

// --- UILabel ----------------------------------------------------------------------------

// Mid-tone text keeps the application's colour, but while dark a colour too
// dim to read on the application's ground (the lighter of the primary and
// secondary colours) is shown lifted by a brightness filter just enough to
// read. The application still reads back the colour it set.
//
// Every dark layout pass asks it of every mid-tone label, and the answer
// (luminances and a search for the lift) depends only on the two profile
// colours and the text's components: the process keeps the ground of the
// profile colours it last saw, and the last few answers on it.
struct LiftAnswers : host::SlotBase {
    // The profile colours the ground was chosen from, held so that their
    // addresses cannot come back as other colours.
    id primary = nullptr, secondary = nullptr;
    color::RGBA ground;
    struct Answer {
        color::RGBA text;
        double amount;
    };
    std::array<Answer, 8> answers{};
    std::size_t count = 0, next = 0;
    ~LiftAnswers() override {
        host::release(primary);
        host::release(secondary);
    }
    void groundFor(id newPrimary, id newSecondary) {
        if (newPrimary == primary && newSecondary == secondary) return;
        host::retain(newPrimary);
        host::retain(newSecondary);
        host::release(primary);
        host::release(secondary);
        primary = newPrimary;
        secondary = newSecondary;
        color::RGBA p = components(primary), s = components(secondary);
        ground = color::relativeLuminance(p) >= color::relativeLuminance(s) ? p : s;
        count = next = 0;
    }
};

double liftOnGround(id colour) {
    LiftAnswers& kept = host::processState<LiftAnswers>();
    kept.groundFor(colours::primary(), colours::secondary());
    color::RGBA text = components(colour);
    for (std::size_t i = 0; i < kept.count; ++i)
        if (kept.answers[i].text == text) return kept.answers[i].amount;
    double amount = views::readableLift(text, kept.ground);
    kept.answers[kept.next] = {text, amount};
    kept.next = (kept.next + 1) % kept.answers.size();
    kept.count = std::min(kept.count + 1, kept.answers.size());
    return amount;
}

// The lift a layer shows: the amount of its only filter when that is a
// "colorBrightness" one, none (a negative amount) otherwise.
double liftShown(id layer) {
    static SEL filtersOf = sel("filters"), count = sel("count"), objectAtIndex = sel("objectAtIndex:"),
               valueForKey = sel("valueForKey:");
    id filters = layer ? send<id>(layer, filtersOf) : nullptr;
    if (!filters || send<unsigned long>(filters, count) != 1) return -1;
    id only = send<id>(filters, objectAtIndex, 0ul);
    if (ns::utf8(send<id>(only, valueForKey, keptString<"type">())) != "colorBrightness") return -1;
    return ns::doubleValue(send<id>(only, valueForKey, keptString<"inputAmount">()));
}

// The look of mid-tone text while dark: lifted when it must be, no filters
// otherwise. A layer that shows that very lift already keeps it: every layout
// pass and colour call asks again, and a new filter each time would look the same.
void showMidTone(id label, id colour) {
    double amount = liftOnGround(colour);
    id layer = layerOf(label);
    if (amount <= 0) return clearLayerFilters(layer);
    if (liftShown(layer) != amount) brightenLayer(layer, amount);
}

// Takes away the lift (and only it): other filters a label holds are not this rule's.
void dropLift(id label) {
    id layer = layerOf(label);
    if (liftShown(layer) >= 0) clearLayerFilters(layer);
}

// Where Blanket themes the application too, its label rule (run as the
// layout this one displaced) has kept the first colour and registered already.
void Label_layoutSubviews(id self, SEL cmd) {
    LayoutRecord record(self);
    hooks::previous<&Label_layoutSubviews>(self, cmd);
    if (eclipsed(self)) return;
    if (!record.styled) {
        if (!origColor(self)) setOrigColor(self, textColourOf(self));
        registerListener(self);
    }
    // Where this pass showed the text colour already (Blanket's rule runs
    // first), reading it back would end in setting it again, which the setter
    // skips: unless the text colour is one the getter answers otherwise.
    if (record.textShown && dark() && record.textShown == colours::text()) {
        color::RGBA text = components(record.textShown);
        if (isExtreme(text) && !isSystemBlue(text)) return;
    }
    id shown = textColourOf(self);
    if (isMidTone(shown)) {
        record.textShown = nullptr;
        return dark() ? showMidTone(self, shown) : clearViewFilters(self);
    }
    if (dark()) setTextColour(self, colours::text());
}

id Label_textColor(id self, SEL cmd);

// While dark, the system blue being set becomes the secondary text colour
// (unless that is the system blue itself), and black or white the text colour.
//
// In a layout pass both Blanket's label rule and this group's set a dark
// label's text, one right after the other, each time ending in the text colour
// with no lift: the pass's record keeps what was shown, and showing it again
// (the same colour through the same rules, no lift to drop) is skipped.
void Label_setTextColor(id self, SEL cmd, id colour) {
    LayoutRecord* record = LayoutRecord::of(self);
    if (!dark() || !holdsFirstTextColour(self, record)) {
        if (record) record->textShown = nullptr;
        return hooks::previous<&Label_setTextColor>(self, cmd, colour);
    }
    color::RGBA c = components(colour);
    if (isSystemBlue(c)) {
        id secondary = colours::secondaryText();
        if (!isSystemBlue(secondary)) return Label_setTextColor(self, cmd, secondary);
        if (record) record->textShown = nullptr;
        return hooks::previous<&Label_setTextColor>(self, cmd, secondary);
    }
    if (isExtreme(c)) {
        id text = colours::text();
        if (record && record->textShown == text) return;
        hooks::previous<&Label_setTextColor>(self, cmd, text);
        dropLift(self);
        if (record) record->textShown = text;
        return;
    }
    if (record) record->textShown = nullptr;
    hooks::previous<&Label_setTextColor>(self, cmd, colour);
    // A rule below this one (Blanket's) may have shown another colour in its
    // place: the lift is for the text shown, and extreme text has none.
    id stored = hooks::previous<&Label_textColor>(self, sel<"textColor">());
    if (stored != colour && isExtreme(stored)) return dropLift(self);
    showMidTone(self, colour);
}

// Light mode, or a label never styled, shows the stored colour.
id Label_textColor(id self, SEL cmd) {
    id stored = hooks::previous<&Label_textColor>(self, cmd);
    if (!dark() || !origColor(self)) return stored;
    color::RGBA c = components(stored);
    if (isSystemBlue(c)) return colours::tint();
    if (isExtreme(c)) return colours::text();
    return stored;
}

void Label_enableNotification(id self, SEL, id) {
    id shown = textColourOf(self);
    if (isSystemBlue(shown)) return setTextColour(self, colours::tint());
    if (isMidTone(shown)) return showMidTone(self, shown);
    setTextColour(self, colours::text());
}

// Whether the label still holds a colour the library gave it in place of the
// system blue: the tint, or the secondary text colour.
bool holdsLinkSubstitute(id label) {
    id stored = hooks::previous<&Label_textColor>(label, sel<"textColor">());
    return color::equal(stored, colours::tint()) || color::equal(stored, colours::secondaryText());
}

// A label that was the system blue and still shows the library's substitute
// gets the blue back: that colour is mid-tone, so the extreme-colour test
// alone would keep it in light mode. A colour the application chose since is
// its own, and mid-tone colours are left alone.
void Label_disableNotification(id self, SEL, id) {
    id original = origColor(self);
    if (isSystemBlue(original) && holdsLinkSubstitute(self)) return setTextColour(self, original);
    if (isMidTone(textColourOf(self))) return dropLift(self);
    setTextColour(self, original);
}

void Label_setBackgroundColor(id self, SEL cmd, id) {
    hooks::previous<&Label_setBackgroundColor>(self, cmd, transparent());
}
id Label_backgroundColor(id, SEL) { return transparent(); }

// --- UITextView -------------------------------------------------------------------------

void textViewLook(id self, id text) {
    clearViewFilters(self);
    setTextColour(self, text);
    setBackground(self, color::clear());
}

void TextView_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&TextView_layoutSubviews>(self, cmd);
    if (eclipsed(self)) return;
    if (!origColor(self)) setOrigColor(self, textColourOf(self));
    registerListener(self);
    if (dark()) textViewLook(self, color::whiteColor());
}

void TextView_setTextColor(id self, SEL cmd, id colour) {
    if (dark() && origColor(self)) colour = color::whiteColor();
    hooks::previous<&TextView_setTextColor>(self, cmd, colour);
}

id TextView_textColor(id self, SEL cmd) {
    if (dark() && origColor(self)) return color::whiteColor();
    return hooks::previous<&TextView_textColor>(self, cmd);
}

void TextView_setBackgroundColor(id self, SEL cmd, id colour) {
    hooks::previous<&TextView_setBackgroundColor>(self, cmd, dark() ? transparent() : colour);
}

id TextView_backgroundColor(id self, SEL cmd) {
    if (dark()) return transparent();
    return hooks::previous<&TextView_backgroundColor>(self, cmd);
}

void TextView_enableNotification(id self, SEL, id) { textViewLook(self, color::whiteColor()); }
// In light mode the profile's primary colour becomes the text colour.
void TextView_disableNotification(id self, SEL, id) { textViewLook(self, colours::primary()); }

// --- text fields: no background of their own --------------------------------------------

void Ignore_setBackgroundColor(id, SEL, id) {}
id None_backgroundColor(id, SEL) { return nullptr; }

// --- the invert family ------------------------------------------------------------------

void Inverted_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Inverted_layoutSubviews>(self, cmd);
    if (eclipsed(self)) return;
    if (dark()) invertView(self);
    registerListener(self);
}
void Inverted_enableNotification(id self, SEL, id) { invertView(self); }
void Inverted_disableNotification(id self, SEL, id) { clearViewFilters(self); }

hooks::Group& invertFamily(hooks::Group& group, const char* className) {
    return group.hook<&Inverted_layoutSubviews>(className, "layoutSubviews")
        .add<&Inverted_enableNotification>(className, "enableNotification:")
        .add<&Inverted_disableNotification>(className, "disableNotification:");
}

}  // namespace

void installUILabel(hooks::Group& group) {
    group.hook<&Label_layoutSubviews>("UILabel", "layoutSubviews")
        .hook<&Label_setTextColor>("UILabel", "setTextColor:")
        .hook<&Label_textColor>("UILabel", "textColor")
        .hook<&Label_setBackgroundColor>("UILabel", "setBackgroundColor:")
        .hook<&Label_backgroundColor>("UILabel", "backgroundColor")
        .add<&Label_enableNotification>("UILabel", "enableNotification:")
        .add<&Label_disableNotification>("UILabel", "disableNotification:")
        .properties("UILabel", {"hasChangeListener"}, {"origColor"});
}

void installUITextView(hooks::Group& group) {
    group.hook<&TextView_layoutSubviews>("UITextView", "layoutSubviews")
        .hook<&TextView_setTextColor>("UITextView", "setTextColor:")
        .hook<&TextView_textColor>("UITextView", "textColor")
        .hook<&TextView_setBackgroundColor>("UITextView", "setBackgroundColor:")
        .hook<&TextView_backgroundColor>("UITextView", "backgroundColor")
        .add<&TextView_enableNotification>("UITextView", "enableNotification:")
        .add<&TextView_disableNotification>("UITextView", "disableNotification:")
        .properties("UITextView", {"hasChangeListener"}, {"origColor"});
}

void installUITextField(hooks::Group& group) {
    group.hook<&Ignore_setBackgroundColor>("UITextField", "setBackgroundColor:")
        .hook<&None_backgroundColor>("UITextField", "backgroundColor");
}

void installUITextFieldContentView(hooks::Group& group) {
    invertFamily(group, "_UITextFieldContentView")
        .hook<&Ignore_setBackgroundColor>("_UITextFieldContentView", "setBackgroundColor:")
        .hook<&None_backgroundColor>("_UITextFieldContentView", "backgroundColor")
        .boolProperty("_UITextFieldContentView", "hasChangeListener");
}

void installUIAlertControllerActionView(hooks::Group& group) {
    invertFamily(group, "_UIAlertControllerActionView").boolProperty("_UIAlertControllerActionView", "hasChangeListener");
}

}  // namespace umbraneapps::generic

/*
 * Builds UISegmentedControl and UIDatePicker out of ordinary subviews. Each inserted title becomes
 * a UISegment holding one UISegmentLabel, kept left to right in the segments vector.
 * layoutSubviews splits the bounds into equal columns, and drawSegments recolours the outline,
 * fills and titles from the tint and selectedSegmentIndex after each insert, selection, layout or
 * tint change. The date picker builds a fixed three-by-three grid of labels at init and places
 * them on every layout.
 */
#include "sim/uikit/SegmentedControl.h"

#include "sim/uikit/Color.h"
#include "sim/uikit/Image.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/Support.h"

#include <algorithm>

namespace sim {

namespace {

SegmentedControlObject* SC(id self) { return as<SegmentedControlObject>(self); }

// The title label is the segment's first subview, as insertSegment adds it; null for a segment
// with no subviews.
id segmentLabel(id segment) { return viewObject(segment)->subviews.empty() ? nullptr : viewObject(segment)->subviews[0].get(); }

// Outline, fill and titles follow the tint and the selection; the host draws
// them on the layers and sets the titles' colours through their setters.
void drawSegments(id self) {
    static SEL setTextColor = sel("setTextColor:");
    auto* s = SC(self);
    color::RGBA tint = rgbaOf(effectiveTintColor(self));
    auto* layer = s->layerObject();
    layer->borderColor = makeCGColor(tint);
    layer->borderWidth = 1;
    layer->cornerRadius = 4;
    layer->masksToBounds = true;
    for (std::size_t i = 0; i < s->segments.size(); ++i) {
        // With the selection at -1 no i matches, so every segment is left unfilled and titled in
        // the tint.
        bool selected = static_cast<long>(i) == s->selectedSegmentIndex;
        id segment = s->segments[i];
        viewObject(segment)->layerObject()->backgroundColor = selected ? Strong(makeCGColor(tint)) : Strong();
        id title = selected ? send<id>(host::lookUpClass("UIColor"), sel("whiteColor")) : effectiveTintColor(self);
        send<void>(segmentLabel(segment), setTextColor, title);
    }
}

void insertSegment(id self, SEL, id title, unsigned long index, bool) {
    static SEL addSubview = sel("addSubview:"), setText = sel("setText:"), setAlignment = sel("setTextAlignment:"),
               setFont = sel("setFont:");
    auto* s = SC(self);
    Strong segment = Strong::adopt(allocInit("UISegment"));
    Strong label = Strong::adopt(allocInit("UISegmentLabel"));
    send<void>(label.get(), setText, title);
    send<void>(label.get(), setAlignment, 1L);
    send<void>(label.get(), setFont, makeFont(13));
    send<void>(segment.get(), addSubview, label.get());
    send<void>(self, addSubview, segment.get());
    // An index past the end appends: with 2 segments, index 7 becomes 2.
    index = std::min<unsigned long>(index, s->segments.size());
    s->segments.insert(s->segments.begin() + static_cast<long>(index), segment);
    // Keeps the same segment selected: with segment 1 selected, inserting at 0 or 1 moves the
    // selection to 2, while inserting at 2 leaves it at 1; a selection of -1 stays -1.
    if (s->selectedSegmentIndex >= static_cast<long>(index)) ++s->selectedSegmentIndex;
    s->needsLayout = true;
    drawSegments(self);
}

id initWithItems(id self, SEL, id items) {
    static SEL initWithFrame = sel("initWithFrame:");
    // Goes through the message send so a replaced initWithFrame: runs; the items are then appended
    // in array order, each at the current end.
    self = send<id>(self, initWithFrame, CGRect{});
    for (const Strong& item : arrayItems(items))
        insertSegment(self, nullptr, item, SC(self)->segments.size(), false);
    return self;
}

unsigned long numberOfSegments(id self, SEL) { return SC(self)->segments.size(); }

id titleAt(id self, SEL, unsigned long index) {
    auto* s = SC(self);
    return index < s->segments.size() ? send<id>(segmentLabel(s->segments[index]), sel("text")) : nullptr;
}

void setSelected(id self, SEL, long index) {
    auto* s = SC(self);
    // Any index outside 0 to count-1, such as 5 with three segments, clears the selection to -1
    // instead of being stored.
    s->selectedSegmentIndex = index >= 0 && index < static_cast<long>(s->segments.size()) ? index : -1;
    drawSegments(self);
}

void layoutSegments(id self, SEL cmd) {
    static SEL setFrame = sel("setFrame:");
    superSend<void>("UISegmentedControl", self, cmd);
    auto* s = SC(self);
    if (s->segments.empty()) return;
    CGRect b = s->bounds();
    // Equal columns: bounds 300 wide with 3 segments give w = 100, so segment 2 sits at x = 200,
    // and each label fills its whole segment.
    double w = b.size.width / double(s->segments.size());
    for (std::size_t i = 0; i < s->segments.size(); ++i) {
        send<void>(s->segments[i].get(), setFrame, CGRectMake(w * double(i), 0, w, b.size.height));
        send<void>(segmentLabel(s->segments[i]), setFrame, CGRectMake(0, 0, w, b.size.height));
    }
    drawSegments(self);
}

void segmentsTintChanged(id self, SEL) { drawSegments(self); }

// --- UIDatePicker -----------------------------------------------------------------------

// The wheels: the chosen row in black, the rows around it in grey.
constexpr const char* kWheelRows[3][3] = {{"Sun 13 Dec", "8", "40"}, {"Today", "9", "41"}, {"Tue 15 Dec", "10", "42"}};

id initDatePicker(id self, SEL cmd, CGRect frame) {
    static SEL addSubview = sel("addSubview:"), setBackgroundColor = sel("setBackgroundColor:"),
               setText = sel("setText:"), setTextColor = sel("setTextColor:"), setAlignment = sel("setTextAlignment:");
    self = superSend<id>("UIDatePicker", self, cmd, frame);
    if (!self) return self;
    auto* d = as<DatePickerObject>(self);
    d->pickerView = Strong::adopt(allocInit("_UIDatePickerView"));
    send<void>(self, addSubview, d->pickerView.get());
    send<void>(d->pickerView.get(), setBackgroundColor, send<id>(host::lookUpClass("UIColor"), sel("whiteColor")));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Strong label = Strong::adopt(allocInit("UILabel"));
            send<void>(label.get(), setText, makeString(kWheelRows[row][column]));
            // Row 1, the middle row, is the chosen one and is black; rows 0 and 2 are grey.
            send<void>(label.get(), setTextColor, row == 1 ? send<id>(host::lookUpClass("UIColor"), sel("blackColor"))
                                                          : makeColor({0.6, 0.6, 0.6, 1}));
            send<void>(label.get(), setAlignment, column == 0 ? 2L : 1L);
            // Labels are added row by row, so subview i is row i / 3, column i % 3, which
            // layoutDatePicker relies on.
            send<void>(d->pickerView.get(), addSubview, label.get());
        }
    }
    return self;
}

void layoutDatePicker(id self, SEL cmd) {
    static SEL setFrame = sel("setFrame:");
    superSend<void>("UIDatePicker", self, cmd);
    auto* d = as<DatePickerObject>(self);
    CGRect b = d->bounds();
    send<void>(d->pickerView.get(), setFrame, b);
    const auto& labels = viewObject(d->pickerView)->subviews;
    // Rows share the height in thirds; the first column takes half the width and each other column
    // a quarter. For 320 by 216 bounds, rows are 72 high and columns 160, 80 and 80 wide.
    double rowHeight = b.size.height / 3, widths[] = {b.size.width * 0.5, b.size.width * 0.25, b.size.width * 0.25};
    // Only the first nine subviews, the grid labels, are placed; any later ones keep their frames.
    for (std::size_t i = 0; i < labels.size() && i < 9; ++i) {
        // Column x is the sum of the widths before it: 0, 160 or 240 for a 320-wide picker, so
        // label 5, row 1 column 2, lands at (240, 72).
        double x = i % 3 == 0 ? 0 : i % 3 == 1 ? widths[0] : widths[0] + widths[1];
        send<void>(labels[i].get(), setFrame, CGRectMake(x, rowHeight * double(i / 3), widths[i % 3], rowHeight));
    }
}

}  // namespace

// insertSegment creates UISegment and UISegmentLabel by name through allocInit, so they are
// registered here with the control; selectedSegmentIndex is readonly so every change goes through
// setSelectedSegmentIndex: and redraws.
void installSegmentedControls(Runtime& rt) {
    ClassBuilder<LabelObject>(rt, "UISegmentLabel", "UILabel");
    ClassBuilder<ImageViewObject>(rt, "UISegment", "UIImageView");
    ClassBuilder<SegmentedControlObject>(rt, "UISegmentedControl", "UIControl")
        .method("initWithItems:", &initWithItems)
        .method("insertSegmentWithTitle:atIndex:animated:", &insertSegment)
        .method("numberOfSegments", &numberOfSegments)
        .method("titleForSegmentAtIndex:", &titleAt)
        .readonly<&SegmentedControlObject::selectedSegmentIndex>("selectedSegmentIndex")
        .method("setSelectedSegmentIndex:", &setSelected)
        .method("layoutSubviews", &layoutSegments)
        .method("tintColorDidChange", &segmentsTintChanged);

    ClassBuilder<>(rt, "_UIDatePickerView", "UIView");
    ClassBuilder<DatePickerObject>(rt, "UIDatePicker", "UIControl")
        .method("initWithFrame:", &initDatePicker)
        .method("layoutSubviews", &layoutDatePicker)
        .property<&DatePickerObject::datePickerMode>("datePickerMode")
        .ivar<&DatePickerObject::pickerView>("_pickerView");
}

}  // namespace sim

/*
 * Registers UITableViewCell and the helper view classes it nests, and gives a cell its content
 * view, labels, optional image view, backgrounds, accessory and separator lines, each held in a
 * Strong slot of TableViewCellObject. initWithStyle:reuseIdentifier: stores the style before it
 * forwards to initWithFrame:, which reads that style to decide whether to make a detail label, so
 * the order matters. Changes to selection, highlight, selection style and the selected-background
 * view all pass through updateSelection, which keeps the toolkit's default selected background
 * present only while it is needed. layoutSubviews places every part from the cell's bounds and
 * from the enclosing table's separator settings.
 */
#include "sim/uikit/TableCell.h"

#include "sim/uikit/Color.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/Support.h"

#include <algorithm>

namespace sim {

namespace {

// Views self as the cell's storage; every method below treats self as a UITableViewCell instance.
TableViewCellObject* Cell(id self) { return as<TableViewCellObject>(self); }

// Each of these small wrappers keeps its selector in a function-local static, so sel() runs once
// rather than on every call.
void setBackground(id view, id colour) {
    static SEL s = sel("setBackgroundColor:");
    send<void>(view, s, colour);
}
void setFrameOf(id view, CGRect frame) {
    static SEL s = sel("setFrame:");
    send<void>(view, s, frame);
}
void insertAt(id self, id view, long index) {
    static SEL s = sel("insertSubview:atIndex:");
    send<void>(self, s, view, index);
}
void removeFromSuperview(id view) {
    static SEL s = sel("removeFromSuperview");
    send<void>(view, s);
}
// Makes an instance by class name through alloc and initWithFrame: with a zero rect, or returns
// null if no class of that name is registered; callers pass the result to Strong::adopt.
id made(const char* className) {
    static SEL alloc = sel("alloc"), initWithFrame = sel("initWithFrame:");
    Class cls = host::lookUpClass(className);
    return cls ? send<id>(send<id>(cls, alloc), initWithFrame, CGRect{}) : nullptr;
}

// Creates a label with the given point size and colour and adds it to the content view. The caller
// also keeps the label: for example 17 points for the text label and 12 for a subtitle's detail.
id labelIn(id contentView, double size, id colour) {
    static SEL addSubview = sel("addSubview:"), setFont = sel("setFont:"), setTextColor = sel("setTextColor:");
    id label = allocInit("UILabel");
    send<void>(label, setFont, makeFont(size));
    send<void>(label, setTextColor, colour);
    send<void>(contentView, addSubview, label);
    return label;
}

// The views behind the content view, bottom to top: the application's
// background view, then the selected background while the cell shows it.
long behindContent(TableViewCellObject* c) { return c->backgroundView ? 1 : 0; }

// Every cell is white, with a content view holding a text label (and, in
// the styles that have one, a detail label) and a separator along its
// bottom edge.
id initCellWithFrame(id self, SEL cmd, CGRect frame) {
    static SEL addSubview = sel("addSubview:");
    // The superclass initialiser runs first, so the view already has its layer when the white
    // background is set; a null result is returned as is.
    self = superSend<id>("UITableViewCell", self, cmd, frame);
    if (!self) return self;
    auto* c = Cell(self);
    setBackground(self, color::whiteColor());
    // The content view is added before the separator, so the separator sits above it in subview
    // order.
    c->contentView = Strong::adopt(made("UITableViewCellContentView"));
    send<void>(self, addSubview, c->contentView.get());
    c->textLabel = Strong::adopt(labelIn(c->contentView, 17, color::black()));
    // The style was stored by initCell before this runs, so a cell made with plain initWithFrame:
    // keeps kCellDefault and gets no detail label.
    if (c->style != kCellDefault) {
        // A subtitle's detail is black and 12 points; Value1 and Value2 get a 17-point grey
        // detail.
        id detailColour = c->style == kCellSubtitle ? color::black() : makeColor({0.56, 0.56, 0.58, 1});
        c->detailTextLabel = Strong::adopt(labelIn(c->contentView, c->style == kCellSubtitle ? 12 : 17, detailColour));
    }
    // Starts in the default separator colour; layoutCell replaces it with the table's colour when
    // the table has one.
    c->separatorView = Strong::adopt(made("_UITableViewCellSeparatorView"));
    setBackground(c->separatorView, makeColor(defaultSeparator()));
    send<void>(self, addSubview, c->separatorView.get());
    return self;
}

// The style and identifier are stored before the frame initialiser runs because that initialiser
// reads the style; every such cell starts 320 by 44.
id initCell(id self, SEL, long style, id reuseIdentifier) {
    static SEL initWithFrame = sel("initWithFrame:");
    Cell(self)->style = style;
    Cell(self)->reuseIdentifier = reuseIdentifier;
    return send<id>(self, initWithFrame, CGRectMake(0, 0, 320, 44));
}

// Made on first request and added to the content view, so merely asking for the image view changes
// layout: once it exists, layoutLabels moves the labels to the right.
id cellImageView(id self, SEL) {
    static SEL addSubview = sel("addSubview:");
    auto* c = Cell(self);
    if (!c->imageView) {
        c->imageView = Strong::adopt(allocInit("UIImageView"));
        send<void>(c->contentView.get(), addSubview, c->imageView.get());
    }
    return c->imageView;
}

// The selected background shows while the cell is selected or highlighted
// and its selection style is not none: the application's, else the toolkit's.
void updateSelection(id self) {
    auto* c = Cell(self);
    // For example, selected with kSelectionNone gives false, and highlighted with the default
    // style gives true.
    bool shows = (c->selected || c->highlighted) && c->selectionStyle != kSelectionNone;
    // An application selected-background view takes precedence: the toolkit's default view is
    // always dropped, and the application's view is inserted or removed depending on shows.
    if (c->selectedBackgroundView) {
        removeFromSuperview(c->defaultSelectedBackground);
        c->defaultSelectedBackground = Strong();
        // behindContent gives 1 when the application's background view exists and 0 otherwise, so
        // this view goes just above that background and below the content view; if it is already a
        // subview, it only changes place.
        if (shows) insertAt(self, c->selectedBackgroundView, behindContent(c));
        else removeFromSuperview(c->selectedBackgroundView);
        return;
    }
    if (!shows) {
        removeFromSuperview(c->defaultSelectedBackground);
        c->defaultSelectedBackground = Strong();
        return;
    }
    // Already showing, so repeated selected or highlighted calls never stack a second default
    // view.
    if (c->defaultSelectedBackground) return;
    c->defaultSelectedBackground = Strong::adopt(made("UITableViewCellSelectedBackground"));
    setBackground(c->defaultSelectedBackground, makeColor({0.85, 0.85, 0.85, 1}));
    // Sized to the current bounds at once; layoutCell resizes it on later layouts.
    setFrameOf(c->defaultSelectedBackground, c->bounds());
    insertAt(self, c->defaultSelectedBackground, behindContent(c));
}

// Swaps the view held in slot. Passing the same view does nothing. The old view is held in a local
// Strong until the slot has changed and it has been removed, and a non-null new view is inserted
// at index.
void replaceBackground(id self, Strong& slot, id view, long index) {
    if (slot.get() == view) return;
    Strong old = slot;
    slot = view;
    removeFromSuperview(old);
    if (view) insertAt(self, view, index);
}

// The application's background always goes to index 0, the very back of the cell.
void setCellBackgroundView(id self, SEL, id view) { replaceBackground(self, Cell(self)->backgroundView, view, 0); }
// The previous view is removed whatever happens next; updateSelection then decides whether the new
// one is shown.
void setSelectedBackgroundView(id self, SEL, id view) {
    auto* c = Cell(self);
    removeFromSuperview(c->selectedBackgroundView);
    c->selectedBackgroundView = view;
    updateSelection(self);
}

// Each of these setters stores its flag or style and then reruns updateSelection, so the selected
// background follows the latest state.
void setSelected(id self, SEL, bool on) {
    Cell(self)->selected = on;
    updateSelection(self);
}
void setHighlighted(id self, SEL, bool on) {
    Cell(self)->highlighted = on;
    updateSelection(self);
}
// The animated variants ignore the animation flag and apply the change at once.
void setSelectedAnimated(id self, SEL, bool on, bool) { setSelected(self, nullptr, on); }
void setHighlightedAnimated(id self, SEL, bool on, bool) { setHighlighted(self, nullptr, on); }
void setSelectionStyle(id self, SEL, long style) {
    Cell(self)->selectionStyle = style;
    updateSelection(self);
}

// Setting the same view again returns early. Otherwise the old view is removed and the new one is
// added on top of the cell's subviews; accessoryWidth later reads its frame width.
void setAccessoryView(id self, SEL, id view) {
    static SEL addSubview = sel("addSubview:");
    auto* c = Cell(self);
    if (c->accessoryView.get() == view) return;
    removeFromSuperview(c->accessoryView);
    c->accessoryView = view;
    send<void>(self, addSubview, view);
}

// A disclosure accessory is a grey chevron at the right edge.
void setAccessoryType(id self, SEL, long type) {
    static SEL addSubview = sel("addSubview:"), setText = sel("setText:"), setTextColor = sel("setTextColor:"),
               setFont = sel("setFont:");
    auto* c = Cell(self);
    // Only kAccessoryDisclosure keeps an indicator; any other type removes it.
    c->accessoryType = type;
    if (type != kAccessoryDisclosure) {
        removeFromSuperview(c->accessoryIndicator);
        c->accessoryIndicator = Strong();
        return;
    }
    // An existing indicator is reused, so setting the disclosure type twice adds just one label.
    if (c->accessoryIndicator) return;
    // A 24-point light-grey label; layoutCell places it in a 14-point column near the right edge.
    c->accessoryIndicator = Strong::adopt(allocInit("UILabel"));
    send<void>(c->accessoryIndicator.get(), setText, makeString("\u203A"));
    send<void>(c->accessoryIndicator.get(), setFont, makeFont(24));
    send<void>(c->accessoryIndicator.get(), setTextColor, makeColor({0.78, 0.78, 0.8, 1}));
    send<void>(self, addSubview, c->accessoryIndicator.get());
}

// The first row of a grouped section draws a line along its top edge too.
void setDrawsTopSeparator(id self, SEL, bool on) {
    static SEL addSubview = sel("addSubview:");
    auto* c = Cell(self);
    // Turning this off drops the view. Turning it on again while the view exists keeps the first
    // one.
    c->drawsTopSeparator = on;
    if (!on) {
        removeFromSuperview(c->topSeparatorView);
        c->topSeparatorView = Strong();
        return;
    }
    if (c->topSeparatorView) return;
    // A class of its own, distinct from the bottom separator's, but made and coloured the same
    // way.
    c->topSeparatorView = Strong::adopt(made("_UITableViewCellSeperatorView"));
    setBackground(c->topSeparatorView, makeColor(defaultSeparator()));
    send<void>(self, addSubview, c->topSeparatorView.get());
}

// Room kept at the right of the content view. A custom accessory takes precedence at its width
// plus 15, so a 51-wide view reserves 66; otherwise a disclosure indicator reserves 30, and no
// accessory reserves 0.
double accessoryWidth(TableViewCellObject* c) {
    if (auto* a = viewObject(c->accessoryView.get())) return a->frame.size.width + 15;
    return c->accessoryIndicator ? 30 : 0;
}

// Places the labels in the content view as the cell style arranges them.
void layoutLabels(TableViewCellObject* c, CGSize size) {
    // Labels start 15 points in and stop 8 short of the right edge: content 290 wide leaves 267
    // for the labels.
    double left = 15, width = size.width - left - 8;
    if (c->imageView) {
        // The image is square: at most 29, otherwise the height minus 14, centred vertically. At
        // height 44 the side is 29 at y 7.5, and the labels move to left 59.
        double side = std::min(29.0, size.height - 14);
        setFrameOf(c->imageView, CGRectMake(15, (size.height - side) / 2, side, side));
        left += side + 15;
        width -= side + 15;
    }
    switch (c->style) {
        case kCellSubtitle:
            // The subtitle style stacks the labels about the middle: at height 44 the title spans
            // y 2 to 24 and the detail 24 to 42.
            setFrameOf(c->textLabel, CGRectMake(left, size.height / 2 - 20, width, 22));
            setFrameOf(c->detailTextLabel, CGRectMake(left, size.height / 2 + 2, width, 18));
            break;
        case kCellValue1:
        case kCellValue2:
            // Value1 and Value2 share one layout: the title takes the left 60% and the detail
            // takes 60% starting at 40%, right-aligned (2 in UIKit's numbering), so the two
            // overlap in the middle fifth.
            setFrameOf(c->textLabel, CGRectMake(left, 0, width * 0.6, size.height));
            setFrameOf(c->detailTextLabel, CGRectMake(left + width * 0.4, 0, width * 0.6, size.height));
            send<void>(c->detailTextLabel.get(), sel("setTextAlignment:"), 2L);
            break;
        default: setFrameOf(c->textLabel, CGRectMake(left, 0, width, size.height));
    }
}

// The content view leaves room for the accessory; the background views
// cover the cell; the separators run along the edges in the table's
// separator colour, from the separator inset to the right edge.
void layoutCell(id self, SEL cmd) {
    static SEL setHidden = sel("setHidden:");
    // The superclass layout, which applies constraints, runs before the cell sets the frames of
    // its own parts.
    superSend<void>("UITableViewCell", self, cmd);
    auto* c = Cell(self);
    CGRect bounds = c->bounds();
    // All three background slots cover the full bounds.
    for (const Strong* v : {&c->backgroundView, &c->selectedBackgroundView, &c->defaultSelectedBackground})
        setFrameOf(v->get(), bounds);
    // The content view gives up the accessory's room: a 320-wide cell with a disclosure indicator
    // has 290 of content.
    double accessory = accessoryWidth(c);
    CGSize content{bounds.size.width - accessory, bounds.size.height};
    setFrameOf(c->contentView, CGRect{{0, 0}, content});
    layoutLabels(c, content);
    // A custom accessory keeps its own size, 15 points from the right edge and centred vertically.
    if (auto* a = viewObject(c->accessoryView.get()))
        setFrameOf(c->accessoryView, CGRectMake(bounds.size.width - 15 - a->frame.size.width,
                                                (bounds.size.height - a->frame.size.height) / 2, a->frame.size.width,
                                                a->frame.size.height));
    // The indicator column is 14 wide at width minus 26: in a 320-wide cell it spans x 294 to 308
    // at full height.
    setFrameOf(c->accessoryIndicator, CGRectMake(bounds.size.width - 26, 0, 14, bounds.size.height));

    auto* table = static_cast<TableViewObject*>(enclosingTable(self));
    // With no enclosing table, or no separator colour on it, the lines keep the colour they got
    // when made.
    id separatorColour = table && table->separatorColor ? table->separatorColor.get() : nullptr;
    double inset = c->separatorInsetLeft;
    // A 0.5-high line along the bottom from the inset to the right edge: the default inset of 15
    // on a 320 by 44 cell gives x 15, y 43.5, width 305.
    setFrameOf(c->separatorView, CGRectMake(inset, bounds.size.height - 0.5, bounds.size.width - inset, 0.5));
    setFrameOf(c->topSeparatorView, CGRectMake(0, 0, bounds.size.width, 0.5));
    for (const Strong* v : {&c->separatorView, &c->topSeparatorView}) {
        if (separatorColour) setBackground(v->get(), separatorColour);
        // When the table's separator style is kSeparatorNone, both lines are hidden.
        if (table && table->separatorStyle == kSeparatorNone) send<void>(v->get(), setHidden, true);
    }
}

}  // namespace

// The helper classes are registered before UITableViewCell so that made() can find them when a
// cell is initialised; each is a bare UIView subclass.
void installTableCells(Runtime& rt) {
    ClassBuilder<>(rt, "UITableViewCellContentView", "UIView");
    ClassBuilder<>(rt, "_UITableViewCellSeparatorView", "UIView");
    ClassBuilder<>(rt, "_UITableViewCellSeperatorView", "UIView");
    ClassBuilder<>(rt, "UITableViewCellSelectedBackground", "UIView");

    // Fields whose change needs side effects get a read-only getter plus a hand-written setter;
    // the main parts are also exposed as ivars under underscored names.
    ClassBuilder<TableViewCellObject>(rt, "UITableViewCell", "UIView")
        .method("initWithFrame:", &initCellWithFrame)
        .method("initWithStyle:reuseIdentifier:", &initCell)
        .readonly<&TableViewCellObject::style>("style")
        .readonly<&TableViewCellObject::reuseIdentifier>("reuseIdentifier")
        .readonly<&TableViewCellObject::contentView>("contentView")
        .readonly<&TableViewCellObject::textLabel>("textLabel")
        .readonly<&TableViewCellObject::detailTextLabel>("detailTextLabel")
        .method("imageView", &cellImageView)
        .readonly<&TableViewCellObject::backgroundView>("backgroundView")
        .method("setBackgroundView:", &setCellBackgroundView)
        .readonly<&TableViewCellObject::selectedBackgroundView>("selectedBackgroundView")
        .method("setSelectedBackgroundView:", &setSelectedBackgroundView)
        .readonly<&TableViewCellObject::accessoryView>("accessoryView")
        .method("setAccessoryView:", &setAccessoryView)
        .readonly<&TableViewCellObject::accessoryType>("accessoryType")
        .method("setAccessoryType:", &setAccessoryType)
        .readonly<&TableViewCellObject::selectionStyle>("selectionStyle")
        .method("setSelectionStyle:", &setSelectionStyle)
        .property<&TableViewCellObject::separatorInsetLeft>("_separatorInsetLeft", "_setSeparatorInsetLeft:")
        .readonly<&TableViewCellObject::drawsTopSeparator>("_drawsTopSeparator")
        .method("_setDrawsTopSeparator:", &setDrawsTopSeparator)
        .readonly<&TableViewCellObject::selected>("isSelected")
        .method("setSelected:", &setSelected)
        .method("setSelected:animated:", &setSelectedAnimated)
        .readonly<&TableViewCellObject::highlighted>("isHighlighted")
        .method("setHighlighted:", &setHighlighted)
        .method("setHighlighted:animated:", &setHighlightedAnimated)
        .method("layoutSubviews", &layoutCell)
        .ivar<&TableViewCellObject::contentView>("_contentView")
        .ivar<&TableViewCellObject::textLabel>("_textLabel")
        .ivar<&TableViewCellObject::detailTextLabel>("_detailTextLabel")
        .ivar<&TableViewCellObject::backgroundView>("_backgroundView")
        .ivar<&TableViewCellObject::selectedBackgroundView>("_selectedBackgroundView")
        .ivar<&TableViewCellObject::separatorView>("_separatorView")
        .ivar<&TableViewCellObject::topSeparatorView>("_topSeparatorView");
}

}  // namespace sim

#include "sim/uikit/Table.h"

#include "sim/uikit/Support.h"

namespace sim {

namespace {

ScrollViewObject* S(id self) { return as<ScrollViewObject>(self); }
TableViewCellObject* Cell(id self) { return as<TableViewCellObject>(self); }

id scrollDelegate(id self, SEL) { return S(self)->delegate.get(); }
void setScrollDelegate(id self, SEL, id d) { S(self)->delegate = WeakRef(d); }

// --- UITableView -----------------------------------------------------------------

id initTableWithStyle(id self, SEL, CGRect frame, long style) {
    as<TableViewObject>(self)->style = style;
    return send<id>(self, sel("initWithFrame:"), frame);
}
id dataSource(id self, SEL) { return as<TableViewObject>(self)->dataSource.get(); }
void setDataSource(id self, SEL, id d) { as<TableViewObject>(self)->dataSource = WeakRef(d); }
void reloadData(id, SEL) {}

// Background views sit behind everything else; a replaced one leaves.
void replaceBackground(id self, Strong& slot, id view, long index) {
    static SEL removeFromSuperview = sel("removeFromSuperview"), insertSubview = sel("insertSubview:atIndex:");
    if (slot.get() == view) return;
    Strong old = slot;
    slot = view;
    send<void>(old.get(), removeFromSuperview);
    send<void>(self, insertSubview, view, index);
}

void setTableBackgroundView(id self, SEL, id view) {
    replaceBackground(self, as<TableViewObject>(self)->backgroundView, view, 0);
}

// --- UITableViewCell -----------------------------------------------------------------

id labelIn(id contentView) {
    static SEL addSubview = sel("addSubview:");
    id label = allocInit("UILabel");
    send<void>(contentView, addSubview, label);
    return label;
}

// Every cell has a content view with a text label; styles other than the
// default add a detail label.
id initCellWithFrame(id self, SEL cmd, CGRect frame) {
    static SEL initWithFrame = sel("initWithFrame:"), alloc = sel("alloc"), addSubview = sel("addSubview:");
    self = superSend<id>("UITableViewCell", self, cmd, frame);
    if (!self) return self;
    auto* c = Cell(self);
    c->contentView = Strong::adopt(
        send<id>(send<id>(host::lookUpClass("UITableViewCellContentView"), alloc), initWithFrame, c->bounds()));
    send<void>(self, addSubview, c->contentView.get());
    c->textLabel = Strong::adopt(labelIn(c->contentView));
    if (c->style != kCellDefault) c->detailTextLabel = Strong::adopt(labelIn(c->contentView));
    return self;
}

id initCell(id self, SEL, long style, id reuseIdentifier) {
    static SEL initWithFrame = sel("initWithFrame:");
    Cell(self)->style = style;
    Cell(self)->reuseIdentifier = reuseIdentifier;
    return send<id>(self, initWithFrame, CGRectMake(0, 0, 320, 44));
}

void setCellBackgroundView(id self, SEL, id view) { replaceBackground(self, Cell(self)->backgroundView, view, 0); }
void setSelectedBackgroundView(id self, SEL, id view) {
    long index = Cell(self)->backgroundView ? 1 : 0;
    replaceBackground(self, Cell(self)->selectedBackgroundView, view, index);
}

void setSelectedAnimated(id self, SEL, bool on, bool) { Cell(self)->selected = on; }
void setHighlightedAnimated(id self, SEL, bool on, bool) { Cell(self)->highlighted = on; }

// The content view and the background views cover the cell.
void layoutCell(id self, SEL cmd) {
    static SEL setFrame = sel("setFrame:");
    superSend<void>("UITableViewCell", self, cmd);
    auto* c = Cell(self);
    for (const Strong* v : {&c->contentView, &c->backgroundView, &c->selectedBackgroundView})
        send<void>(v->get(), setFrame, c->bounds());
}

}  // namespace

void installTables(Runtime& rt) {
    ClassBuilder<ScrollViewObject>(rt, "UIScrollView", "UIView")
        .property<&ScrollViewObject::contentSize>("contentSize")
        .property<&ScrollViewObject::contentOffset>("contentOffset")
        .property<&ScrollViewObject::indicatorStyle>("indicatorStyle")
        .method("delegate", &scrollDelegate)
        .method("setDelegate:", &setScrollDelegate);

    ClassBuilder<TableViewObject>(rt, "UITableView", "UIScrollView")
        .method("initWithFrame:style:", &initTableWithStyle)
        .readonly<&TableViewObject::style>("style")
        .property<&TableViewObject::rowHeight>("rowHeight")
        .property<&TableViewObject::separatorColor>("separatorColor")
        .readonly<&TableViewObject::backgroundView>("backgroundView")
        .method("setBackgroundView:", &setTableBackgroundView)
        .property<&TableViewObject::sectionIndexBackgroundColor>("sectionIndexBackgroundColor")
        .property<&TableViewObject::sectionIndexColor>("sectionIndexColor")
        .method("dataSource", &dataSource)
        .method("setDataSource:", &setDataSource)
        .method("reloadData", &reloadData);

    ClassBuilder<>(rt, "UITableViewCellContentView", "UIView");

    ClassBuilder<TableViewCellObject>(rt, "UITableViewCell", "UIView")
        .method("initWithFrame:", &initCellWithFrame)
        .method("initWithStyle:reuseIdentifier:", &initCell)
        .readonly<&TableViewCellObject::reuseIdentifier>("reuseIdentifier")
        .readonly<&TableViewCellObject::contentView>("contentView")
        .readonly<&TableViewCellObject::textLabel>("textLabel")
        .readonly<&TableViewCellObject::detailTextLabel>("detailTextLabel")
        .readonly<&TableViewCellObject::backgroundView>("backgroundView")
        .method("setBackgroundView:", &setCellBackgroundView)
        .readonly<&TableViewCellObject::selectedBackgroundView>("selectedBackgroundView")
        .method("setSelectedBackgroundView:", &setSelectedBackgroundView)
        .property<&TableViewCellObject::selectionStyle>("selectionStyle")
        .property<&TableViewCellObject::selected>("selected")
        .readonly<&TableViewCellObject::selected>("isSelected")
        .method("setSelected:animated:", &setSelectedAnimated)
        .property<&TableViewCellObject::highlighted>("highlighted")
        .readonly<&TableViewCellObject::highlighted>("isHighlighted")
        .method("setHighlighted:animated:", &setHighlightedAnimated)
        .method("layoutSubviews", &layoutCell)
        .ivar<&TableViewCellObject::contentView>("_contentView")
        .ivar<&TableViewCellObject::textLabel>("_textLabel")
        .ivar<&TableViewCellObject::detailTextLabel>("_detailTextLabel")
        .ivar<&TableViewCellObject::backgroundView>("_backgroundView")
        .ivar<&TableViewCellObject::selectedBackgroundView>("_selectedBackgroundView");
}

}  // namespace sim

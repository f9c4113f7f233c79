/*
 * Implements UIScrollView, UITableView and the private UITableViewIndex over plain subviews.
 * Setting a background, header or footer view swaps the subview through replaceSubview. reloadData
 * asks the data source for index titles and creates, updates or removes the UITableViewIndex,
 * whose setTitles: rebuilds one label per title. The table's layoutSubviews places background,
 * header, footer and index, then the index's own layout spaces its labels; installTables also
 * installs the cell and header-footer classes.
 */
#include "sim/uikit/Table.h"

#include "sim/uikit/Color.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/Support.h"
#include "sim/uikit/TableCell.h"
#include "sim/uikit/TableHeaderFooter.h"

#include <algorithm>

namespace sim {

namespace {

ScrollViewObject* S(id self) { return as<ScrollViewObject>(self); }
TableViewObject* T(id self) { return as<TableViewObject>(self); }
TableIndexObject* I(id self) { return as<TableIndexObject>(self); }

id scrollDelegate(id self, SEL) { return S(self)->delegate.get(); }
// Stored as a WeakRef, as the data source is, so the view does not own its delegate.
void setScrollDelegate(id self, SEL, id d) { S(self)->delegate = WeakRef(d); }

// --- UITableView -----------------------------------------------------------------

// A grouped table shows its sections on grey; a plain one is white. The
// colour is given through the setter, as the toolkit does, so that whoever
// replaced the setter sees it.
id initTable(id self, SEL cmd, CGRect frame) {
    static SEL setBackgroundColor = sel("setBackgroundColor:");
    self = superSend<id>("UITableView", self, cmd, frame);
    if (!self) return self;
    // style must already be set when this runs, as initWithFrame:style: does, for a grouped table
    // to get the grey.
    color::RGBA look = T(self)->style == kTableGrouped ? groupedBackground() : color::RGBA{1, 1, 1, 1};
    send<void>(self, setBackgroundColor, makeColor(look));
    return self;
}

id initTableWithStyle(id self, SEL, CGRect frame, long style) {
    // Stored before initWithFrame: because initTable picks the background colour from it.
    T(self)->style = style;
    return send<id>(self, sel("initWithFrame:"), frame);
}

id dataSource(id self, SEL) { return T(self)->dataSource.get(); }
void setDataSource(id self, SEL, id d) { T(self)->dataSource = WeakRef(d); }

// Background views sit behind everything else; a replaced one leaves.
void replaceSubview(id self, Strong& slot, id view, long index) {
    static SEL removeFromSuperview = sel("removeFromSuperview"), insertSubview = sel("insertSubview:atIndex:");
    // Setting the view already in place does nothing, so it is not removed and reinserted.
    if (slot.get() == view) return;
    // The copy keeps the old view alive after the slot is overwritten, so removeFromSuperview
    // still reaches it.
    Strong old = slot;
    slot = view;
    send<void>(old.get(), removeFromSuperview);
    if (view) send<void>(self, insertSubview, view, index);
}

void setTableBackgroundView(id self, SEL, id view) { replaceSubview(self, T(self)->backgroundView, view, 0); }
void setTableHeaderView(id self, SEL, id view) {
    // Index 1 puts the header just above a background view at 0; without one it goes to the very
    // back.
    replaceSubview(self, T(self)->tableHeaderView, view, T(self)->backgroundView ? 1 : 0);
}
void setTableFooterView(id self, SEL, id view) {
    replaceSubview(self, T(self)->tableFooterView, view, T(self)->backgroundView ? 1 : 0);
}

// Asks the data source for the section index; an index shows while it
// gives titles.
void reloadData(id self, SEL) {
    static SEL titlesFor = sel("sectionIndexTitlesForTableView:"), setTitles = sel("setTitles:"),
               addSubview = sel("addSubview:"), setNeedsLayout = sel("setNeedsLayout");
    auto* t = T(self);
    id source = t->dataSource.get();
    // No data source, or one lacking the method, counts as no titles.
    id titles = source && host::respondsTo(source, titlesFor) ? send<id>(source, titlesFor, self) : nullptr;
    // An empty array is treated like nil: the index view is removed and its slot cleared through
    // replaceSubview.
    if (!titles || arrayItems(titles).empty()) {
        replaceSubview(self, t->index, nullptr, 0);
        return;
    }
    // The index is made once and reused; later reloads only change its titles.
    if (!t->index) {
        t->index = Strong::adopt(allocInit("UITableViewIndex"));
        send<void>(self, addSubview, t->index.get());
    }
    send<void>(t->index.get(), setTitles, titles);
    // Layout gives the index its frame and colours, so it is requested after the titles change.
    send<void>(self, setNeedsLayout);
}

// The background view covers the table; the table header sits at the top
// and the footer under the last subview that is not chrome; the index runs
// down the right edge, above the rows.
void layoutTable(id self, SEL cmd) {
    static SEL setFrame = sel("setFrame:"), bringToFront = sel("bringSubviewToFront:"),
               setIndexColor = sel("setIndexColor:"), setIndexBackground = sel("setIndexBackgroundColor:");
    superSend<void>("UITableView", self, cmd);
    auto* t = T(self);
    CGRect bounds = t->bounds();
    send<void>(t->backgroundView.get(), setFrame, bounds);
    if (auto* header = viewObject(t->tableHeaderView.get()))
        send<void>(t->tableHeaderView.get(), setFrame, CGRectMake(0, 0, bounds.size.width, header->frame.size.height));
    if (auto* footer = viewObject(t->tableFooterView.get())) {
        // The footer goes below the lowest bottom edge among the other subviews, skipping
        // background, footer and index: a header 60 high and a cell at y 60, 44 high, put it at
        // 104.
        double bottom = 0;
        for (const Strong& s : t->subviews) {
            id v = s.get();
            if (v == t->backgroundView.get() || v == t->tableFooterView.get() || v == t->index.get()) continue;
            bottom = std::max(bottom, viewObject(v)->frame.origin.y + viewObject(v)->frame.size.height);
        }
        send<void>(t->tableFooterView.get(), setFrame,
                   CGRectMake(0, bottom, bounds.size.width, footer->frame.size.height));
    }
    if (id index = t->index.get()) {
        // A 16-point strip on the right edge: for a table 320 by 480 the index gets (304, 0, 16,
        // 480).
        send<void>(index, setFrame, CGRectMake(bounds.size.width - 16, 0, 16, bounds.size.height));
        // Nil colours are passed through, so the index falls back to the tint for its titles.
        send<void>(index, setIndexColor, t->sectionIndexColor.get());
        send<void>(index, setIndexBackground, t->sectionIndexBackgroundColor.get());
        // Brought to the front on every pass so rows added later stay under it.
        send<void>(self, bringToFront, index);
    }
}

// --- UITableViewIndex ---------------------------------------------------------------

void setIndexTitles(id self, SEL, id titles) {
    static SEL removeFromSuperview = sel("removeFromSuperview"), addSubview = sel("addSubview:"),
               setText = sel("setText:"), setFont = sel("setFont:"), setAlignment = sel("setTextAlignment:"),
               setNeedsLayout = sel("setNeedsLayout");
    auto* index = I(self);
    // The array is kept; every old label is removed and a fresh one built per title, so repeated
    // calls never pile up labels.
    index->titles = titles;
    for (const Strong& l : index->labels) send<void>(l.get(), removeFromSuperview);
    index->labels.clear();
    for (const Strong& title : arrayItems(titles)) {
        Strong label = Strong::adopt(allocInit("UILabel"));
        send<void>(label.get(), setText, title.get());
        send<void>(label.get(), setFont, makeFont(11, true));
        send<void>(label.get(), setAlignment, 1L);
        send<void>(self, addSubview, label.get());
        index->labels.push_back(label);
    }
    send<void>(self, setNeedsLayout);
}

// The titles are spread down the middle of the index, 14 points apart, in
// the index colour (the tint colour when the table gives none).
void layoutIndex(id self, SEL cmd) {
    static SEL setFrame = sel("setFrame:"), setTextColor = sel("setTextColor:"),
               setBackgroundColor = sel("setBackgroundColor:");
    superSend<void>("UITableViewIndex", self, cmd);
    auto* index = I(self);
    CGRect bounds = index->bounds();
    // The titles form a block centred vertically: 5 titles in a 480-high index take 70 points
    // starting at 205; more titles than fit make top negative.
    double step = 14, top = (bounds.size.height - step * double(index->labels.size())) / 2;
    id colour = index->indexColor ? index->indexColor.get() : effectiveTintColor(self);
    for (std::size_t i = 0; i < index->labels.size(); ++i) {
        id label = index->labels[i].get();
        send<void>(label, setFrame, CGRectMake(0, top + step * double(i), bounds.size.width, step));
        send<void>(label, setTextColor, colour);
    }
    send<void>(self, setBackgroundColor, index->indexBackgroundColor.get());
}

}  // namespace

color::RGBA groupedBackground() { return {239 / 255.0, 239 / 255.0, 244 / 255.0, 1}; }
color::RGBA defaultSeparator() { return {200 / 255.0, 199 / 255.0, 204 / 255.0, 1}; }

// Starts at the view's superview, so a table is never its own result; climbs until a UITableView
// or subclass is met, and gives nil for a nil view or when no ancestor matches.
id enclosingTable(id view) {
    Class table = host::lookUpClass("UITableView");
    ViewObject* v = viewObject(view);
    for (v = v ? viewObject(v->superview.get()) : nullptr; v; v = viewObject(v->superview.get()))
        if (host::isKindOf(v, table)) return v;
    return nullptr;
}

void installTables(Runtime& rt) {
    ClassBuilder<ScrollViewObject>(rt, "UIScrollView", "UIView")
        .property<&ScrollViewObject::contentSize>("contentSize")
        .property<&ScrollViewObject::contentOffset>("contentOffset")
        .property<&ScrollViewObject::indicatorStyle>("indicatorStyle")
        .method("delegate", &scrollDelegate)
        .method("setDelegate:", &setScrollDelegate);

    // Subclasses UIScrollView, so tables inherit contentSize, contentOffset and the weak delegate;
    // the background, header and footer have readonly getters and custom setters so replaceSubview
    // keeps the subview list in step.
    ClassBuilder<TableViewObject>(rt, "UITableView", "UIScrollView")
        .method("initWithFrame:", &initTable)
        .method("initWithFrame:style:", &initTableWithStyle)
        .readonly<&TableViewObject::style>("style")
        .property<&TableViewObject::rowHeight>("rowHeight")
        .property<&TableViewObject::separatorStyle>("separatorStyle")
        .property<&TableViewObject::separatorColor>("separatorColor")
        .readonly<&TableViewObject::backgroundView>("backgroundView")
        .method("setBackgroundView:", &setTableBackgroundView)
        .readonly<&TableViewObject::tableHeaderView>("tableHeaderView")
        .method("setTableHeaderView:", &setTableHeaderView)
        .readonly<&TableViewObject::tableFooterView>("tableFooterView")
        .method("setTableFooterView:", &setTableFooterView)
        .property<&TableViewObject::sectionIndexBackgroundColor>("sectionIndexBackgroundColor")
        .property<&TableViewObject::sectionIndexColor>("sectionIndexColor")
        .method("dataSource", &dataSource)
        .method("setDataSource:", &setDataSource)
        .method("reloadData", &reloadData)
        .method("layoutSubviews", &layoutTable)
        .ivar<&TableViewObject::backgroundView>("_backgroundView")
        .ivar<&TableViewObject::index>("_index");

    ClassBuilder<TableIndexObject>(rt, "UITableViewIndex", "UIControl")
        .readonly<&TableIndexObject::titles>("titles")
        .method("setTitles:", &setIndexTitles)
        .property<&TableIndexObject::indexColor>("indexColor")
        .property<&TableIndexObject::indexBackgroundColor>("indexBackgroundColor")
        .method("layoutSubviews", &layoutIndex);

    installTableCells(rt);
    installTableHeaderFooterViews(rt);
}

}  // namespace sim

/*
 * Implements UICollectionView as a UIScrollView with a minimal flow layout that places subviews
 * directly. Layout walks the subviews in order, treating reusable views that are not cells as
 * section headers and cells as items, and sets `contentSize` from the last row. The data source is
 * only stored, and `reloadData` only asks for layout. A cell owns a content view plus optional
 * background and selected-background views. The selected background is inserted just above the
 * background while the cell is selected or highlighted, and removed otherwise.
 */
#include "sim/uikit/Collection.h"

#include "sim/uikit/Support.h"

#include <algorithm>

namespace sim {

namespace {

CollectionViewObject* CV(id self) { return as<CollectionViewObject>(self); }
CollectionCellObject* Cell(id self) { return as<CollectionCellObject>(self); }

void setFrameOf(id view, CGRect frame) {
    static SEL s = sel("setFrame:");
    send<void>(view, s, frame);
}
void removeFromSuperview(id view) {
    static SEL s = sel("removeFromSuperview");
    send<void>(view, s);
}
void insertAt(id self, id view, long index) {
    static SEL s = sel("insertSubview:atIndex:");
    send<void>(self, s, view, index);
}

// --- UICollectionView --------------------------------------------------------------

id initCollection(id self, SEL, CGRect frame, id layout) {
    static SEL initWithFrame = sel("initWithFrame:");
    // The layout is stored before `initWithFrame:` runs, and that init's result is what the caller
    // gets.
    CV(self)->collectionViewLayout = layout;
    return send<id>(self, initWithFrame, frame);
}

id collectionDataSource(id self, SEL) { return CV(self)->dataSource.get(); }
void setCollectionDataSource(id self, SEL, id d) { CV(self)->dataSource = WeakRef(d); }
// No data source is consulted; the views already added are simply placed again on the next layout.
void reloadCollection(id self, SEL) { send<void>(self, sel("setNeedsLayout")); }

void setCollectionBackgroundView(id self, SEL, id view) {
    auto* cv = CV(self);
    // Setting the same view again does nothing, so it is neither removed nor reinserted.
    if (cv->backgroundView.get() == view) return;
    removeFromSuperview(cv->backgroundView);
    cv->backgroundView = view;
    // Index 0 keeps the background behind every cell and header.
    if (view) insertAt(self, view, 0);
}

bool isCell(id view) {
    // Returns false when the class is not installed, so views are then skipped in layout.
    Class cell = host::lookUpClass("UICollectionViewCell");
    return cell && host::isKindOf(view, cell);
}
bool isReusable(id view) {
    Class reusable = host::lookUpClass("UICollectionReusableView");
    return reusable && host::isKindOf(view, reusable);
}

// Flow layout: a reusable view that is not a cell begins a new section with
// a band of the header height (its own height when the layout gives none);
// cells fill rows from the left, wrapping at the right inset.
void layoutCollection(id self, SEL cmd) {
    superSend<void>("UICollectionView", self, cmd);
    auto* cv = CV(self);
    CGRect bounds = cv->bounds();
    setFrameOf(cv->backgroundView, bounds);
    auto* layout = static_cast<FlowLayoutObject*>(cv->collectionViewLayout.get());
    // Without a layout only the background view is placed, and `contentSize` keeps its old value.
    if (!layout) return;
    double x = layout->sectionInsetLeft, y = layout->sectionInsetTop, rowBottom = y;
    // The right edge uses the left inset, since the layout has no right inset.
    double right = bounds.size.width - layout->sectionInsetLeft;
    bool rowOpen = false;
    // Iterates over a copy of the subviews, so changes to them during the `setFrame:` calls cannot
    // disturb the loop.
    for (const Strong& s : std::vector<Strong>(cv->subviews)) {
        id view = s.get();
        if (!isReusable(view)) continue;
        if (!isCell(view)) {
            double height = layout->headerReferenceSize.height > 0 ? layout->headerReferenceSize.height
                                                                     : viewObject(view)->frame.size.height;
            // A header that follows an open row starts a top inset below that row. Otherwise it
            // starts at the current `y`.
            double top = rowOpen ? rowBottom + layout->sectionInsetTop : y;
            setFrameOf(view, CGRectMake(0, top, bounds.size.width, height));
            // The next section's first row begins one top inset below the header.
            y = top + height + layout->sectionInsetTop;
            x = layout->sectionInsetLeft;
            rowBottom = y;
            rowOpen = false;
            continue;
        }
        CGSize item = layout->itemSize;
        // Traced: with width 320, insets 10, items 100x50, interitem spacing 5 and line spacing 8,
        // the right edge is 310. Cells go at x = 10 and x = 115; the third would reach 320, so it
        // wraps to (10, 68). The first cell of a row never wraps, and the 0.01 absorbs rounding.
        if (rowOpen && x + item.width > right + 0.01) {
            x = layout->sectionInsetLeft;
            y = rowBottom + layout->minimumLineSpacing;
        }
        setFrameOf(view, CGRect{{x, y}, item});
        x += item.width + layout->minimumInteritemSpacing;
        rowBottom = std::max(rowBottom, y + item.height);
        rowOpen = true;
    }
    // The height is the last row's bottom plus the top inset, which also serves as the bottom
    // inset.
    cv->contentSize = {bounds.size.width, rowBottom + layout->sectionInsetTop};
}

// --- UICollectionViewCell ------------------------------------------------------------

id initCollectionCell(id self, SEL cmd, CGRect frame) {
    static SEL addSubview = sel("addSubview:"), alloc = sel("alloc"), initWithFrame = sel("initWithFrame:");
    self = superSend<id>("UICollectionViewCell", self, cmd, frame);
    if (!self) return self;
    auto* c = Cell(self);
    // The content view starts at the cell's initial bounds; layout resizes it later.
    c->contentView = Strong::adopt(send<id>(send<id>(host::lookUpClass("UIView"), alloc), initWithFrame, c->bounds()));
    send<void>(self, addSubview, c->contentView.get());
    return self;
}

// The selected background goes just above the background view when one exists, and otherwise at
// the very back.
long behindContent(CollectionCellObject* c) { return c->backgroundView ? 1 : 0; }

void showSelection(id self) {
    auto* c = Cell(self);
    if (!c->selectedBackgroundView) return;
    // Shown while the cell is selected or highlighted, hidden only when neither flag is set.
    if (c->selected || c->highlighted) insertAt(self, c->selectedBackgroundView, behindContent(c));
    else removeFromSuperview(c->selectedBackgroundView);
}

void setCellBackgroundView(id self, SEL, id view) {
    auto* c = Cell(self);
    if (c->backgroundView.get() == view) return;
    removeFromSuperview(c->backgroundView);
    c->backgroundView = view;
    if (view) insertAt(self, view, 0);
}
void setCellSelectedBackgroundView(id self, SEL, id view) {
    auto* c = Cell(self);
    // Unlike the plain background, no same-view check is made: the old view is always removed, and
    // `showSelection` reinserts the new one if the state calls for it.
    removeFromSuperview(c->selectedBackgroundView);
    c->selectedBackgroundView = view;
    showSelection(self);
}
void setCellSelected(id self, SEL, bool on) {
    Cell(self)->selected = on;
    showSelection(self);
}
void setCellHighlighted(id self, SEL, bool on) {
    Cell(self)->highlighted = on;
    showSelection(self);
}

void layoutCollectionCell(id self, SEL cmd) {
    superSend<void>("UICollectionViewCell", self, cmd);
    auto* c = Cell(self);
    // The content, background and selected-background views all fill the cell's bounds.
    for (const Strong* v : {&c->contentView, &c->backgroundView, &c->selectedBackgroundView})
        setFrameOf(v->get(), c->bounds());
}

}  // namespace

void installCollections(Runtime& rt) {
    ClassBuilder<>(rt, "UICollectionViewLayout", "NSObject");
    ClassBuilder<FlowLayoutObject>(rt, "UICollectionViewFlowLayout", "UICollectionViewLayout")
        .property<&FlowLayoutObject::itemSize>("itemSize")
        .property<&FlowLayoutObject::minimumLineSpacing>("minimumLineSpacing")
        .property<&FlowLayoutObject::minimumInteritemSpacing>("minimumInteritemSpacing")
        .property<&FlowLayoutObject::sectionInsetTop>("_sectionInsetTop", "_setSectionInsetTop:")
        .property<&FlowLayoutObject::sectionInsetLeft>("_sectionInsetLeft", "_setSectionInsetLeft:")
        .property<&FlowLayoutObject::headerReferenceSize>("headerReferenceSize");

    ClassBuilder<CollectionViewObject>(rt, "UICollectionView", "UIScrollView")
        .method("initWithFrame:collectionViewLayout:", &initCollection)
        .property<&CollectionViewObject::collectionViewLayout>("collectionViewLayout")
        .readonly<&CollectionViewObject::backgroundView>("backgroundView")
        .method("setBackgroundView:", &setCollectionBackgroundView)
        .method("dataSource", &collectionDataSource)
        .method("setDataSource:", &setCollectionDataSource)
        .method("reloadData", &reloadCollection)
        .method("layoutSubviews", &layoutCollection);

    ClassBuilder<CollectionReusableObject>(rt, "UICollectionReusableView", "UIView")
        .property<&CollectionReusableObject::reuseIdentifier>("reuseIdentifier");

    ClassBuilder<CollectionCellObject>(rt, "UICollectionViewCell", "UICollectionReusableView")
        .method("initWithFrame:", &initCollectionCell)
        .readonly<&CollectionCellObject::contentView>("contentView")
        .readonly<&CollectionCellObject::backgroundView>("backgroundView")
        .method("setBackgroundView:", &setCellBackgroundView)
        .readonly<&CollectionCellObject::selectedBackgroundView>("selectedBackgroundView")
        .method("setSelectedBackgroundView:", &setCellSelectedBackgroundView)
        .readonly<&CollectionCellObject::selected>("isSelected")
        .method("setSelected:", &setCellSelected)
        .readonly<&CollectionCellObject::highlighted>("isHighlighted")
        .method("setHighlighted:", &setCellHighlighted)
        .method("layoutSubviews", &layoutCollectionCell)
        .ivar<&CollectionCellObject::contentView>("_contentView");
}

}  // namespace sim

// Collection views: UICollectionView with a flow layout, and the reusable
// views it shows, `UICollectionReusableView` (section headers and footers)
// and UICollectionViewCell (a content view over optional background and
// selected-background views).
//
// As with tables, the application adds the views itself; the collection
// view's layout pass places them in order: a reusable view that is not a
// cell starts a section across the full width, cells follow in rows of the
// layout's item size.
#pragma once

#include "sim/uikit/Table.h"

namespace sim {

struct FlowLayoutObject : Object {
    CGSize itemSize{50, 50};
    double minimumLineSpacing = 10, minimumInteritemSpacing = 10;
    double sectionInsetTop = 0, sectionInsetLeft = 0;  // and the same at the bottom and right
    CGSize headerReferenceSize{};
};

struct CollectionViewObject : ScrollViewObject {
    Strong collectionViewLayout;
    Strong backgroundView;
    WeakRef dataSource;
};

struct CollectionReusableObject : ViewObject {
    Strong reuseIdentifier;
};

struct CollectionCellObject : CollectionReusableObject {
    Strong contentView;
    Strong backgroundView, selectedBackgroundView;
    bool selected = false, highlighted = false;
};

void installCollections(Runtime& rt);

}  // namespace sim

// Scrolling views and tables: UIScrollView, UITableView (plain or grouped,
// with a background view, a table header and a section index) and the
// private `UITableViewIndex`. Cells and section headers live in
// TableCell.h and TableHeaderFooter.h.
//
// Tables do not ask a data source for rows: the application adds cells and
// header views at the frames it wants, as a list laid out ahead of time. The
// data source is asked only for the section index titles, at `reloadData`.
#pragma once

#include "sim/uikit/Color.h"
#include "sim/uikit/Control.h"

namespace sim {

struct ScrollViewObject : ViewObject {
    CGSize contentSize{};
    CGPoint contentOffset{};
    long indicatorStyle = 0;
    WeakRef delegate;
};

// UITableViewStyle.
enum TableViewStyle : long { kTablePlain = 0, kTableGrouped = 1 };
// UITableViewCellSeparatorStyle.
enum TableSeparatorStyle : long { kSeparatorNone = 0, kSeparatorSingleLine = 1 };

struct TableViewObject : ScrollViewObject {
    long style = kTablePlain;
    double rowHeight = 44;
    long separatorStyle = kSeparatorSingleLine;
    Strong separatorColor;  // none: the default light grey
    Strong backgroundView;
    Strong tableHeaderView, tableFooterView;
    Strong sectionIndexBackgroundColor;
    Strong sectionIndexColor;  // none: the tint colour
    Strong index;  // a `UITableViewIndex` while the data source gives titles
    WeakRef dataSource;
};

struct TableIndexObject : ControlObject {
    Strong titles;  // NSArray of NSString
    Strong indexColor, indexBackgroundColor;
    std::vector<Strong> labels;  // one per title, top to bottom
};

// The colours the toolkit gives a table when the application gives none.
color::RGBA groupedBackground();  // the grey behind a grouped table's sections
color::RGBA defaultSeparator();

// The table a cell, header or footer is shown in: the nearest ancestor that
// is a UITableView; none outside a table.
id enclosingTable(id view);

void installTables(Runtime& rt);

}  // namespace sim

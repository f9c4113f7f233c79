// Scrolling views and tables: UIScrollView, UITableView, UITableViewCell with
// its `UITableViewCellContentView`. Stored properties only; tables do not ask
// a data source for rows.
#pragma once

#include "sim/uikit/View.h"

namespace sim {

struct ScrollViewObject : ViewObject {
    CGSize contentSize{};
    CGPoint contentOffset{};
    long indicatorStyle = 0;
    WeakRef delegate;
};

struct TableViewObject : ScrollViewObject {
    long style = 0;  // UITableViewStyle: 0 plain, 1 grouped
    double rowHeight = 44;
    Strong separatorColor;
    Strong backgroundView;
    Strong sectionIndexBackgroundColor;
    Strong sectionIndexColor;
    WeakRef dataSource;
};

// UITableViewCellStyle.
enum TableViewCellStyle : long { kCellDefault = 0, kCellValue1 = 1, kCellValue2 = 2, kCellSubtitle = 3 };

struct TableViewCellObject : ViewObject {
    long style = kCellDefault;
    Strong reuseIdentifier;
    Strong contentView;  // a `UITableViewCellContentView` covering the cell
    Strong textLabel, detailTextLabel;  // in the content view
    Strong backgroundView, selectedBackgroundView;  // behind the content view
    long selectionStyle = 3;  // UITableViewCellSelectionStyleDefault
    bool selected = false, highlighted = false;
};

void installTables(Runtime& rt);

}  // namespace sim

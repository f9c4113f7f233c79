// UITableViewCell as the toolkit nests it: a `UITableViewCellContentView`
// holding the labels, the application's background and selected-background
// views behind it, a `_UITableViewCellSeparatorView` along the bottom edge
// and, for the first row of a grouped section, a `_UITableViewCellSeperatorView`
// along the top edge (the toolkit's own spelling, a class of its own). A
// selected or highlighted cell without a selected-background view of its own
// shows a `UITableViewCellSelectedBackground`.
#pragma once

#include "sim/uikit/Table.h"

namespace sim {

// UITableViewCellStyle.
enum TableViewCellStyle : long { kCellDefault = 0, kCellValue1 = 1, kCellValue2 = 2, kCellSubtitle = 3 };
// UITableViewCellAccessoryType and UITableViewCellSelectionStyle.
enum TableCellAccessory : long { kAccessoryNone = 0, kAccessoryDisclosure = 1 };
enum TableCellSelection : long { kSelectionNone = 0, kSelectionDefault = 3 };

struct TableViewCellObject : ViewObject {
    long style = kCellDefault;
    Strong reuseIdentifier;
    Strong contentView;  // a `UITableViewCellContentView` covering the cell
    Strong textLabel, detailTextLabel;  // in the content view
    Strong imageView;  // in the content view, made on first request
    Strong backgroundView, selectedBackgroundView;  // the application's, behind the content view
    Strong defaultSelectedBackground;  // the toolkit's, while selected without one of the application's
    Strong accessoryView;
    Strong accessoryIndicator;  // the chevron of a disclosure accessory
    long accessoryType = kAccessoryNone;
    Strong separatorView, topSeparatorView;
    bool drawsTopSeparator = false;
    double separatorInsetLeft = 15;
    long selectionStyle = kSelectionDefault;
    bool selected = false, highlighted = false;
};

void installTableCells(Runtime& rt);

}  // namespace sim

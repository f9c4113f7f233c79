// UITableViewHeaderFooterView: a section header or footer with a content
// view holding its label and a `_UITableViewHeaderFooterViewBackground`
// behind it. In a plain table the background is a light grey band with the
// title in bold; in a grouped table the band is clear and the title small,
// grey and in capitals, as the toolkit draws them.
#pragma once

#include "sim/uikit/Table.h"

namespace sim {

struct TableHeaderFooterObject : ViewObject {
    Strong reuseIdentifier;
    Strong contentView;
    Strong backgroundView;  // the toolkit's `_UITableViewHeaderFooterViewBackground` unless replaced
    Strong textLabel;
    bool footer = false;  // a footer's text sits at its top, a header's at its bottom
};

void installTableHeaderFooterViews(Runtime& rt);

}  // namespace sim

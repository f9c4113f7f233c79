// UISegmentedControl: a row of `UISegment` views, each titled by a
// `UISegmentLabel`, outlined in the control's tint; the selected segment is
// filled with the tint and titled in white, the others titled in the tint.
// UIDatePicker shows its wheels in a `_UIDatePickerView`, whose white ground
// the host gives it through `setBackgroundColor:`.
#pragma once

#include "sim/uikit/Control.h"

#include <vector>

namespace sim {

struct SegmentedControlObject : ControlObject {
    std::vector<Strong> segments;  // UISegment, left to right
    long selectedSegmentIndex = -1;
};

struct DatePickerObject : ControlObject {
    Strong pickerView;  // `_UIDatePickerView`
    long datePickerMode = 2;  // UIDatePickerModeDateAndTime
};

void installSegmentedControls(Runtime& rt);

}  // namespace sim

// The notification-centre and widget classes of SpringBoard and widget
// extensions (platters, headers, date labels, action buttons, the widget list
// editor, snapshots, search cells), and those of the two outside add-ons
// that decorate notifications, present only when the device has them.
#pragma once

#include "sim/device/Device.h"

namespace sim {

bool livesWithNotificationCentre(const Device& device, const Identity& identity);
void installNotificationViews(Runtime& rt);
void installWidgetViews(Runtime& rt);

// The grouping add-on's and StackXI's classes.
bool livesWithNotificationGrouping(const Device& device, const Identity& identity);
void installNotificationGrouping(Runtime& rt);
bool livesWithStackXI(const Device& device, const Identity& identity);
void installStackXI(Runtime& rt);

}  // namespace sim

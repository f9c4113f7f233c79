// Calendar's month view: the week rows of the compact month, the circle
// behind today's date and the button that switches between the month and
// the divided list. Lives in Calendar only.
#include "sim/apps/OutsideApps.h"

#include "sim/uikit/PrivateClasses.h"

namespace sim::apps {

namespace {

const PrivateClass kCalendarClasses[] = {
    {"CompactMonthWeekView", "UIView"},
    {"CompactMonthWeekTodayCircle", "UIView"},
    {"CompactMonthDividedListSwitchButton", "UIButton"},
};

bool livesInCalendar(const Device&, const Identity& i) { return i.bundleIdentifier == kCalendarIdentifier; }

}  // namespace

void installCalendar(Runtime& rt) { declare(rt, kCalendarClasses); }

void addCalendar(Device& device) { device.addFramework({"Calendar", livesInCalendar, installCalendar, nullptr}); }

}  // namespace sim::apps

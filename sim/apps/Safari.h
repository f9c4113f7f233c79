// The browser application's private views: the navigation bar's backdrop and
// the bottom toolbar with the bar that holds it. They exist only in the
// browser's process.
#pragma once

#include "sim/device/Device.h"
#include "sim/runtime/Runtime.h"

namespace sim {

inline constexpr const char* kBrowserBundleIdentifier = "com.apple.mobilesafari";

bool livesInBrowser(const Device& device, const Identity& identity);
void installBrowserViews(Runtime& rt);

}  // namespace sim

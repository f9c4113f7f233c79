// Applications of other makers that no file of their own looks after, as the
// user installs them into their containers
// ("/var/containers/Bundle/Application/<UUID>/<Name>.app/<Name>"): the views of
// the store, social and search kits such applications are built with; and the
// web browser Chrome's own views and the crash-log viewer.
#pragma once

#include "sim/device/Device.h"

namespace sim::apps {

inline constexpr char kChromeIdentifier[] = "com.google.chrome.ios";
inline constexpr char kCrashReporterIdentifier[] = "crash-reporter";
// The tide-table application the demo device has installed.
inline constexpr char kTideTableIdentifier[] = "org.example.tides";

// A user-installed application (in its container) and the two named ones.
Identity userApplication(const std::string& bundleIdentifier, const std::string& name);
Identity chrome();
// The crash-log viewer, installed with the system's own applications.
Identity crashReporter();

// The kits' views live in every user-installed application; Chrome's views in Chrome.
bool livesInUserApplication(const Device&, const Identity&);
bool livesInChrome(const Device&, const Identity&);

void installOutsideKits(Runtime& rt);
void installChromeViews(Runtime& rt);

void addThirdPartyApplications(Device& device);

}  // namespace sim::apps

// Identities of the processes a device runs: SpringBoard, widget and other
// extensions, system services, Settings and applications. Each is started
// with an argument list whose first element is its executable path.
#pragma once

#include "sim/device/Process.h"

namespace sim::identities {

Identity springBoard();
// A widget extension ("com.apple.widget-extension") with the given identifier.
Identity widget(const std::string& bundleIdentifier, const std::string& name);
Identity weatherWidget();    // "com.apple.weather.WeatherAppTodayWidget"
Identity remindersWidget();  // "com.apple.reminders.todaywidget"
Identity stocksWidget();     // "com.apple.stocks.widget"
// Any other extension or service process.
Identity service(const std::string& bundleIdentifier, const std::string& name,
                 const std::string& extensionPoint = "");
Identity settingsApp();      // "com.apple.Preferences"
// A stock application: "/Applications/<executable>.app/<executable>"; `name`
// is the label for people (the executable's name when empty).
Identity stockApplication(const std::string& bundleIdentifier, const std::string& executable,
                          const std::string& name = "");
// An application the user installed, in its container:
// "/var/containers/Bundle/Application/<UUID>/<name>.app/<name>".
Identity application(const std::string& bundleIdentifier, const std::string& name);
Identity browser();          // "com.apple.mobilesafari"

}  // namespace sim::identities

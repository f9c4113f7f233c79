#include "sim/device/Identities.h"

namespace sim::identities {

Identity springBoard() {
    return {"SpringBoard", "com.apple.springboard", std::nullopt, "/System/Library/CoreServices/SpringBoard.app/SpringBoard",
            {}, false};
}

Identity widget(const std::string& bundleIdentifier, const std::string& name) {
    return {name, bundleIdentifier, "com.apple.widget-extension",
            "/Applications/" + name + ".app/PlugIns/" + name + ".appex/" + name, {}, false};
}

Identity weatherWidget() { return widget("com.apple.weather.WeatherAppTodayWidget", "WeatherAppTodayWidget"); }
Identity remindersWidget() { return widget("com.apple.reminders.todaywidget", "RemindersTodayWidget"); }
Identity stocksWidget() { return widget("com.apple.stocks.widget", "StocksWidget"); }

Identity service(const std::string& bundleIdentifier, const std::string& name, const std::string& extensionPoint) {
    Identity id{name, bundleIdentifier, std::nullopt, "/System/Library/" + name, {}, false};
    if (!extensionPoint.empty()) id.extensionPoint = extensionPoint;
    return id;
}

Identity settingsApp() {
    return {"Settings", "com.apple.Preferences", std::nullopt, "/Applications/Preferences.app/Preferences", {}, true};
}

Identity application(const std::string& bundleIdentifier, const std::string& name) {
    return {name, bundleIdentifier, std::nullopt, "/var/containers/Bundle/Application/" + name + ".app/" + name, {}, true};
}

Identity browser() {
    const std::string path = "/Applications/MobileSafari.app/MobileSafari";
    return {"Safari", "com.apple.mobilesafari", std::nullopt, path, {path}, true};
}

}  // namespace sim::identities

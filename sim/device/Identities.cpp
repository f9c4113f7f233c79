/*
 * Builds the Identity values for the processes a device runs, each through withArguments, so the
 * argument list holds only the executable path. SpringBoard and services get fixed paths under
 * "/System/Library", and stock applications get fixed paths under "/Applications". Widgets get a
 * path inside their application's PlugIns folder. Installed applications get a path under a
 * container folder whose name containerUuid derives from the bundle identifier alone, so one
 * identifier lands in the same folder on every launch. Only the stock and installed application
 * builders set isApplication.
 */
#include "sim/device/Identities.h"

#include <cstdint>
#include <cstdio>

namespace sim::identities {

namespace {

// The argument list a process is started with: the executable path first.
Identity withArguments(Identity identity) {
    // Replaces whatever arguments were passed in; every caller here passes an empty list.
    identity.arguments = {identity.executablePath};
    return identity;
}

// A container folder name in the form the platform gives installed
// applications, the same on every launch of one bundle identifier.
std::string containerUuid(const std::string& bundleIdentifier) {
    // Two separate hashes run over the identifier's bytes. `a` is an FNV-1a style
    // xor-then-multiply, and `b` is a multiply-add step mixing in each byte. The same identifier
    // always yields the same pair.
    std::uint64_t a = 1469598103934665603ull, b = 1099511628211ull;
    for (unsigned char c : bundleIdentifier) {
        a = (a ^ c) * 1099511628211ull;
        b = (b + c) * 6364136223846793005ull + 1442695040888963407ull;
    }
    char text[40];
    // Fills the 8-4-4-4-12 UUID layout and puts fixed '4' and 'A' digits at the start of the third
    // and fourth groups. The result is 36 characters, which fits with its terminator in the
    // 40-byte buffer.
    std::snprintf(text, sizeof text, "%08X-%04X-4%03X-A%03X-%012llX", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>(a >> 16) & 0xFFFF, static_cast<unsigned>(a) & 0xFFF,
                  static_cast<unsigned>(b >> 52) & 0xFFF, static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace

Identity springBoard() {
    return withArguments({"SpringBoard", "com.apple.springboard", std::nullopt,
                          "/System/Library/CoreServices/SpringBoard.app/SpringBoard", {}, false});
}

Identity widget(const std::string& bundleIdentifier, const std::string& name) {
    return withArguments({name, bundleIdentifier, "com.apple.widget-extension",
                          "/Applications/" + name + ".app/PlugIns/" + name + ".appex/" + name, {}, false});
}

Identity weatherWidget() { return widget("com.apple.weather.WeatherAppTodayWidget", "WeatherAppTodayWidget"); }
Identity remindersWidget() { return widget("com.apple.reminders.todaywidget", "RemindersTodayWidget"); }
Identity stocksWidget() { return widget("com.apple.stocks.widget", "StocksWidget"); }

Identity service(const std::string& bundleIdentifier, const std::string& name, const std::string& extensionPoint) {
    Identity id{name, bundleIdentifier, std::nullopt, "/System/Library/" + name, {}, false};
    // An empty extension point leaves the optional unset instead of holding an empty string.
    if (!extensionPoint.empty()) id.extensionPoint = extensionPoint;
    return withArguments(std::move(id));
}

Identity settingsApp() { return stockApplication("com.apple.Preferences", "Preferences", "Settings"); }

Identity stockApplication(const std::string& bundleIdentifier, const std::string& executable, const std::string& name) {
    // For example, ("com.apple.Preferences", "Preferences", "Settings") gives the label "Settings"
    // and the path "/Applications/Preferences.app/Preferences".
    std::string label = name.empty() ? executable : name;
    return withArguments(
        {label, bundleIdentifier, std::nullopt, "/Applications/" + executable + ".app/" + executable, {}, true});
}

Identity application(const std::string& bundleIdentifier, const std::string& name) {
    // The container folder comes from containerUuid, so the path stays the same across launches
    // but differs between bundle identifiers.
    return withArguments({name, bundleIdentifier, std::nullopt,
                          "/var/containers/Bundle/Application/" + containerUuid(bundleIdentifier) + "/" + name +
                              ".app/" + name,
                          {},
                          true});
}

Identity browser() { return stockApplication("com.apple.mobilesafari", "MobileSafari", "Safari"); }

}  // namespace sim::identities

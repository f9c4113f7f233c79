/*
 * Implements the list store. list reads the array under a key from the identifier's plist file;
 * contains calls list anew, so each membership check rereads the file. save writes the array back
 * through prefs::setValueInFile. APLApplicationList exposes this to processes. Its shared instance
 * is the class object itself, and its containment method converts its NSString arguments to UTF-8
 * and calls contains.
 */
#include "sim/applist/ApplicationList.h"

#include "common/Foundation.h"
#include "common/Host.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "sim/runtime/ClassBuilder.h"

#include <algorithm>

namespace sim::applist {

namespace {

// Plain concatenation: the folder constant must end in a separator, since nothing is inserted
// before the identifier.
std::string listPath(const std::string& identifier) { return prefs::kPreferencesDirectory + identifier + ".plist"; }

id sharedList(id cls, SEL) { return cls; }

// Ignores the receiver; each query goes to contains and so reads the file again.
bool listContainsBundle(id, SEL, id identifier, id key, id bundleIdentifier) {
    return contains(ns::utf8(identifier), ns::utf8(key), ns::utf8(bundleIdentifier));
}

}  // namespace

// Built once, on first use, and then shared. Its order is the picker's row order, which
// saveSwitches relies on to map a row index back to a bundle identifier.
const std::vector<Application>& installedApplications() {
    static const std::vector<Application> apps = {
        {"com.apple.AppStore", "App Store"},      {"com.apple.iBooks", "Books"},
        {"com.apple.mobilecal", "Calendar"},      {"com.apple.mobiletimer", "Clock"},
        {"com.apple.MobileAddressBook", "Contacts"}, {"com.morvath.Cydia", "Cydia"},
        {"com.apple.Health", "Health"},           {"com.apple.Home", "Home"},
        {"com.burbn.instagram", "Instagram"},     {"com.example.journal", "Journal"},
        {"com.apple.mobilemail", "Mail"},
        {"com.apple.Maps", "Maps"},               {"com.apple.MobileSMS", "Messages"},
        {"com.facebook.Messenger", "Messenger"},  {"com.apple.Music", "Music"},
        {"com.apple.mobilenotes", "Notes"},       {"com.apple.mobilephone", "Phone"},
        {"com.apple.mobileslideshow", "Photos"},  {"com.apple.mobilesafari", "Safari"},
        {"com.apple.Preferences", "Settings"},    {"com.apple.stocks", "Stocks"},
        {"com.apple.tv", "TV"},                   {"com.apple.Passbook", "Wallet"},
        {"com.apple.weather", "Weather"},
        {"com.google.chrome.ios", "Chrome"},      {"crash-reporter", "CrashReporter"},
        {"org.example.tides", "Tides"},
    };
    return apps;
}

// Returned only by list, and only for the default identifier when its file cannot be read.
const std::vector<std::string>& defaultList() {
    static const std::vector<std::string> ids = {
        "com.apple.AppStore",  "com.apple.iBooks",          "com.apple.mobiletimer",  "com.apple.MobileAddressBook",
        "com.apple.Health",    "com.apple.Home",            "com.apple.mobilemail",   "com.apple.Maps",
        "com.apple.MobileSMS", "com.apple.Music",           "com.apple.mobilenotes",  "com.apple.mobilephone",
        "com.apple.mobileslideshow", "com.apple.mobilesafari", "com.apple.Preferences", "com.apple.stocks",
        "com.apple.tv",        "com.apple.Passbook",        "com.apple.weather",
    };
    return ids;
}

std::vector<std::string> list(const std::string& identifier, const std::string& key) {
    std::string path = listPath(identifier);
    std::optional<plist::Dict> file = host::readPropertyList(path);
    // Falls back only when readPropertyList returns nothing and the identifier is the default one.
    // A default file that exists but lacks the key still yields an empty list.
    if (!file && identifier == prefs::kDefaultAppListIdentifier) return defaultList();
    plist::Dict dict = file.value_or(plist::Dict{});
    std::vector<std::string> out;
    const plist::Value* value = dict.get(key);
    const auto* array = value ? value->as<plist::Array>() : nullptr;
    // A missing key, or a value that is not an array, gives an empty list.
    if (!array) return out;
    for (const plist::Value& item : *array)
        if (const auto* s = item.as<std::string>()) out.push_back(*s);
    return out;
}

bool contains(const std::string& identifier, const std::string& key, const std::string& bundleIdentifier) {
    std::vector<std::string> ids = list(identifier, key);
    return std::find(ids.begin(), ids.end(), bundleIdentifier) != ids.end();
}

// Stores the identifiers as a property-list array in the given order, and returns whatever
// setValueInFile reports.
bool save(const std::string& identifier, const std::string& key, const std::vector<std::string>& bundleIdentifiers) {
    plist::Array array(bundleIdentifiers.begin(), bundleIdentifiers.end());
    return prefs::setValueInFile(listPath(identifier), key, plist::Value(std::move(array)));
}

// Only class methods are added, so callers use the class object itself as the shared list.
void installApplicationList(Runtime& rt) {
    ClassBuilder<>(rt, "APLApplicationList", "NSObject")
        .classMethod("sharedApplicationList", &sharedList)
        .classMethod("listWithIdentifier:key:containsBundleIdentifier:", &listContainsBundle);
}

}  // namespace sim::applist

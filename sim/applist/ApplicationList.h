// The application-list store, an outside package: lists of bundle identifiers
// kept under a pair (identifier, key), the device's installed applications,
// and the classes through which processes reach them by name:
//
//   APLApplicationList                 `sharedApplicationList`,
//                                      `listWithIdentifier:key:containsBundleIdentifier:`
//   APLApplicationPickerController     `initWithIdentifier:key:`: a settings page with one
//                                      switch per installed application
//
// A list lives in "/var/mobile/Library/Preferences/" + identifier + ".plist",
// as an array of strings under its key; saving rewrites that file whole and
// keeps its other keys. While the file of "com.harrowdel.umbraneprefs.default"
// does not exist, that list is the store's built-in default list below.
#pragma once

#include "sim/runtime/Runtime.h"

#include <string>
#include <vector>

namespace sim::applist {

struct Application {
    std::string bundleIdentifier;
    std::string name;
};

// The applications installed on every simulated device, by display name.
const std::vector<Application>& installedApplications();

// The default list: the stock applications whose own views the applications
// library themes (Calendar is left out: it is never themed that way).
const std::vector<std::string>& defaultList();

// The list stored for (identifier, key); the default list for the default
// identifier while its file is missing; empty otherwise.
std::vector<std::string> list(const std::string& identifier, const std::string& key);
bool contains(const std::string& identifier, const std::string& key, const std::string& bundleIdentifier);
// Saves the list (whole-file atomic write, other keys kept).
bool save(const std::string& identifier, const std::string& key, const std::vector<std::string>& bundleIdentifiers);

// APLApplicationList (every process).
void installApplicationList(Runtime& rt);
// APLApplicationPickerController (where the settings-page kit lives).
void installApplicationPicker(Runtime& rt);

}  // namespace sim::applist

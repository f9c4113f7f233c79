// Control Center, inside SpringBoard: loads the module bundles that the module
// repository (`CCSModuleRepository`) finds in "/Library/ControlCenter/Bundles"
// (identifier, display name, icon and module class from each bundle's
// description), shows the modules' content views, and
// delivers the user's touches to them. Touches that reach a view with user
// interaction off (or hidden) are dropped, as on the device.
//
// A module is asked for its state (`refreshState`, hence `isSelected`) each
// time Control Center comes on screen; after that only when it refreshes.
#pragma once

#include "sim/device/Device.h"

#include <optional>
#include <string>
#include <vector>

namespace sim::controlcenter {

inline constexpr char kModulesDirectory[] = "/Library/ControlCenter/Bundles";

bool livesIn(const Device& device, const Identity& identity);  // SpringBoard

// --- inside SpringBoard ------------------------------------------------------
struct ModuleInfo {
    std::string identifier;
    std::string displayName;
    id module = nullptr;  // the module object, kept by Control Center
    id icon = nullptr;    // the bundle's "CFBundleIconFile" image, or none
};
// Every module, in the repository's order. The bundles load with the first use of
// Control Center (this, `present` or a tap).
std::vector<ModuleInfo> modules();

// Control Center comes on screen: a full-screen view holding each module's
// content view; every module refreshes. Returns that view.
id present();
void dismiss();
bool isPresented();

// A touch on a module's content view. False when it was dropped: Control
// Center is not on screen, the module is unknown, or its view takes no touches.
bool tap(const std::string& identifier);
// Whether a module shows itself selected (as of its latest refresh).
std::optional<bool> showsSelected(const std::string& identifier);

// --- from outside (tests, the command) -----------------------------------------
// The running SpringBoard, launched first when it is not running.
Process& springBoard(Device& device);
// Opens Control Center when it is not on screen, then touches the module.
bool tapModule(Device& device, const std::string& identifier);
std::optional<bool> moduleShowsSelected(Device& device, const std::string& identifier);

}  // namespace sim::controlcenter

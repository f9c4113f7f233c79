// NSBundle: a folder on the device with an "Info.plist", an executable that
// the device's loader knows by path, and resource files. Loading a bundle runs
// its executable's initialisers in the current process, and the classes they
// create belong to the bundle (`bundleForClass:` finds it, which is how a
// plug-in reaches its own resources).
#pragma once

#include "sim/device/Device.h"
#include "sim/runtime/ClassBuilder.h"

#include <string>
#include <utility>
#include <vector>

namespace sim {

// A bundle as the device image carries it.
struct BundleImage {
    std::string path;                      // device path of the folder: "/Library/Switches/umbraneswitch.bundle"
    plist::Dict info;                      // its "Info.plist"; "CFBundleExecutable" names the executable in the folder
    std::vector<void (*)()> initialisers;  // what loading the executable runs, in order
    std::vector<std::pair<std::string, std::string>> resources;  // file name in the folder, contents
};

// Writes the bundle's "Info.plist" and resource files into the device's file
// system and makes its executable loadable (never injected into any process
// by itself).
void installBundle(Device& device, const BundleImage& bundle);

// Device paths of the bundle folders (names ending in ".bundle", holding an
// "Info.plist") directly inside a device folder, in name order. Runs in the
// current process's device.
std::vector<std::string> bundlesIn(const std::string& directory);

void installBundles(Runtime& rt);

}  // namespace sim

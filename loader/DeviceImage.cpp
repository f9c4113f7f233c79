#include "loader/DeviceImage.h"

#include "loader/BuiltInProfiles.h"
#include "sim/device/Frameworks.h"
#include "sim/foundation/Bundle.h"
#include "system/UmbraneXI.h"
#include "toggles/UmbraneSwitch.h"

namespace loader {

namespace {

plist::Dict bundleInfo(const char* identifier, const char* executable, const char* principalClass,
                       const char* displayName) {
    plist::Dict info;
    info.set("CFBundleIdentifier", identifier);
    info.set("CFBundleExecutable", executable);
    info.set("NSPrincipalClass", principalClass);
    info.set("CFBundleDisplayName", displayName);
    return info;
}

}  // namespace

void installDeliverables(sim::Device& device) {
    // The system library: SpringBoard and the system's user-interface
    // services and extensions, every process that is not an application.
    device.installLibrary({"UmbraneXI",
                           "/Library/MobileSubstrate/DynamicLibraries/UmbraneXI.dylib",
                           [](const sim::Identity& identity) { return !identity.isApplication; },
                           {umbranexi::runStartup, umbranexi::initialiseSettings}});
    // The switch-panel switch, found by the switch panel in its bundle folder.
    sim::installBundle(device, {"/Library/Switches/umbraneswitch.bundle",
                                bundleInfo("com.harrowdel.umbraneswitch", "umbraneswitch", "umbraneswitchSwitch",
                                           "Umbrane"),
                                {toggles::loadUmbraneSwitch}});
}

std::unique_ptr<sim::Device> makeDevice(sim::DeviceOptions options) {
    auto device = std::make_unique<sim::Device>(std::move(options));
    sim::addHostFrameworks(*device);
    installDeliverables(*device);
    installBuiltInProfiles(*device);
    return device;
}

}  // namespace loader

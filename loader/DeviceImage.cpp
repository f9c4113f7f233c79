#include "loader/DeviceImage.h"

#include "sim/device/Frameworks.h"
#include "system/UmbraneXI.h"

namespace loader {

void installDeliverables(sim::Device& device) {
    // The system library: SpringBoard and the system's user-interface
    // services and extensions, every process that is not an application.
    device.installLibrary({"UmbraneXI",
                           "/Library/MobileSubstrate/DynamicLibraries/UmbraneXI.dylib",
                           [](const sim::Identity& identity) { return !identity.isApplication; },
                           {umbranexi::runStartup, umbranexi::initialiseSettings}});
}

std::unique_ptr<sim::Device> makeDevice(sim::DeviceOptions options) {
    auto device = std::make_unique<sim::Device>(std::move(options));
    sim::addHostFrameworks(*device);
    installDeliverables(*device);
    return device;
}

}  // namespace loader

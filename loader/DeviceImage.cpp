#include "loader/DeviceImage.h"

#include "sim/device/Frameworks.h"

namespace loader {

void installDeliverables(sim::Device&) {}

std::unique_ptr<sim::Device> makeDevice(sim::DeviceOptions options) {
    auto device = std::make_unique<sim::Device>(std::move(options));
    sim::addHostFrameworks(*device);
    installDeliverables(*device);
    return device;
}

}  // namespace loader

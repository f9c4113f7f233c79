// A complete simulated device: the host frameworks plus the deliverables
// installed where the injection loader finds them.
#pragma once

#include "sim/device/Device.h"

#include <memory>

namespace loader {

// Registers the deliverables' libraries with the device's injection loader.
void installDeliverables(sim::Device& device);

// A device with the host frameworks, the deliverables and the shipped profiles
// installed.
std::unique_ptr<sim::Device> makeDevice(sim::DeviceOptions options);

}  // namespace loader

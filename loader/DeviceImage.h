// A complete simulated device: the host frameworks plus the deliverables
// installed where the injection loader finds them.
#pragma once

#include "sim/device/Device.h"

#include <memory>

namespace loader {

// The quick toggles as their hosts know them: the switch panel by the
// switch's identifier, Control Center by the module bundle's identifier.
inline constexpr char kUmbraneSwitch[] = "com.harrowdel.umbraneswitch";
inline constexpr char kUmbraneModule[] = "com.harrowdel.UmbraneToggle";

// Registers the deliverables' libraries with the device's injection loader.
void installDeliverables(sim::Device& device);

// A device with the host frameworks, the deliverables and the shipped profiles
// installed.
std::unique_ptr<sim::Device> makeDevice(sim::DeviceOptions options);

}  // namespace loader

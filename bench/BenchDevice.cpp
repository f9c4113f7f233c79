/*
 * Creates a fresh temporary folder as a simulated device's root and launches one application in
 * it; the destructor releases the device, then removes the folder.
 */
#include "bench/BenchDevice.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace bench {

BenchDevice::BenchDevice() {
    std::string pattern = (std::filesystem::temp_directory_path() / "umbrane-bench-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX in place, so pattern then holds the created folder's
    // path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    root_ = pattern;
    sim::DeviceOptions options;
    options.root = root_;
    device_ = loader::makeDevice(options);
    app_ = &device_->launch(sim::identities::application("com.example.bench", "Bench"));
}

BenchDevice::~BenchDevice() {
    // The device is released before its folder is removed, and removal errors are ignored.
    device_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

}  // namespace bench

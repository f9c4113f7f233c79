// A simulated device in a temporary folder with one application running, for
// benchmarks that need a process to send messages in.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "loader/DeviceImage.h"
#include "sim/device/Identities.h"

namespace bench {

class BenchDevice {
public:
    BenchDevice();
    ~BenchDevice();
    BenchDevice(const BenchDevice&) = delete;
    BenchDevice& operator=(const BenchDevice&) = delete;

    sim::Device& device() { return *device_; }
    Process& app() { return *app_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<sim::Device> device_;
    Process* app_ = nullptr;
};

// The monotonic clock in seconds: read without a system call, so rounds of a
// few hundred calls are timed with little overhead.
inline double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The median of `values` (reordered); 0 for none.
inline double median(std::vector<double>& values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace bench

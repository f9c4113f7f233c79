// File operations on the host file system behind the contract's stamps,
// listings and copies, failing with the messages a user of the platform sees.
#pragma once

#include "common/Host.h"
#include "sim/device/DeviceFiles.h"

#include <filesystem>

namespace sim {

// How long after its last change a file's stamp counts as settled. Kept well
// above the coarsest timestamp granularity in use (one second) plus the lag
// of the kernel's coarse clock.
inline constexpr double kStampSettleSeconds = 2.0;

std::optional<host::FileStamp> fileStamp(const char* path);
// The stamp of a device file, reached beneath the device's root.
std::optional<host::FileStamp> fileStamp(const DeviceFiles& files, std::string_view path);

// The device file system's change count (host::fileChangeCount). The host's
// file operations move it on; code that changes a device file around them
// (a test writing bytes straight into the device folder) calls
// noteFileChange() itself, or readers may keep serving the old content.
std::uint64_t fileChangeCount();
void noteFileChange();
host::FileResult listDirectory(const DeviceFiles& files, std::string_view path, std::vector<std::string>& names);
host::FileResult copyFile(const DeviceFiles& files, std::string_view from, std::string_view to);

}  // namespace sim

// Files the command writes for the person running it: pictures and the demo's
// index page. Each is written whole to a temporary file in the target's folder
// and renamed over the name, so that no reader sees half a picture and a link
// found at the name is replaced, never written through. A target inside the
// device folder is a device path like any other: it resolves beneath the
// folder (sim/device/DeviceFiles.h).
#pragma once

#include "sim/device/Device.h"
#include "sim/render/Picture.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace cli {

// Writes `bytes` as `target`; throws Failure ("cannot write TARGET: reason")
// when it cannot, leaving what was there. The target's folder must exist,
// unless it lies inside `device`'s folder.
void writeOutputFile(const std::filesystem::path& target, std::string_view bytes, const sim::Device& device);

// Makes the folder `folder` and those above it (beneath the device folder
// when inside it); throws Failure when it cannot.
void makeOutputFolder(const std::filesystem::path& folder, const sim::Device& device);

// How hard a PNG is compressed: as cairo writes it (the demo's and
// `render`'s pictures, the same bytes run after run), or fast, a few times
// larger and many times quicker to make (pictures served over HTTP).
enum class PngCompression { Standard, Fast };

// The picture as PNG bytes.
std::string pngBytes(const render::Picture& picture, PngCompression compression = PngCompression::Standard);

}  // namespace cli

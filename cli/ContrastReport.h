// The contrast report the demo and `render --contrast` write: every text of
// every scene drawn, per mode, judged by the rule (sim/render/Contrast.h).
#pragma once

#include "sim/device/Device.h"
#include "sim/render/Contrast.h"

#include <filesystem>
#include <vector>

namespace cli {

// Writes the entries as a JSON array to `path`, as every file written for the
// person running the command is (cli/OutputFile.h); throws Failure when it cannot.
void writeContrastReport(const std::filesystem::path& path, const std::vector<render::ContrastEntry>& entries,
                         const sim::Device& device);

}  // namespace cli

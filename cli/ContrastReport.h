// The contrast report the demo and `render --contrast` write: every text of
// every scene drawn, per mode, judged by the rule (sim/render/Contrast.h).
#pragma once

#include "sim/render/Contrast.h"

#include <filesystem>
#include <vector>

namespace cli {

// Writes the entries as a JSON array to `path`; false when it cannot.
bool writeContrastReport(const std::filesystem::path& path, const std::vector<render::ContrastEntry>& entries);

}  // namespace cli

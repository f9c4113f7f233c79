// Numbers the command takes on its arguments, checked without a device:
// whole text only, finite, and for the picture scale within its range.
#pragma once

#include <optional>
#include <string>

namespace cli {

// The number `text` spells in full, or none (trailing text, NaN, infinities).
std::optional<double> finiteNumber(const std::string& text);

inline constexpr double kMinScale = 1, kMaxScale = 4;
// Empty when `text` is a scale from kMinScale to kMaxScale; else why not.
std::string scaleProblem(const std::string& text);

}  // namespace cli

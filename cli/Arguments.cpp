/*
 * Parses finite numbers from whole text and checks a scale's range, reporting problems as
 * messages, not exceptions.
 */
#include "cli/Arguments.h"

#include <charconv>
#include <cmath>

namespace cli {

std::optional<double> finiteNumber(const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Text such as "2x" stops the parse early, so end falls short and it is refused.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string scaleProblem(const std::string& text) {
    std::optional<double> v = finiteNumber(text);
    if (!v) return "the scale is not a number: \"" + text + "\"";
    if (*v < kMinScale || *v > kMaxScale) return "the scale must be from 1 to 4, not " + text;
    return {};
}

}  // namespace cli

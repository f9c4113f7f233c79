// The library themes iOS 11 and iOS 12.0 only.
#pragma once

#include <string_view>

namespace umbranexi {

// Compares dotted versions number by number ("12.0.1" > "12.0" == "12").
// Negative, zero or positive as `a` is lower, equal or higher.
int compareVersions(std::string_view a, std::string_view b);

// True for every version up to and including "12.0".
bool passesVersionGate(std::string_view systemVersion);

}  // namespace umbranexi

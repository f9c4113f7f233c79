// A command that cannot do what it was asked reports one line and exits
// non-zero; commands throw this to get there.
#pragma once

#include <stdexcept>
#include <string>

namespace cli {

struct Failure : std::runtime_error {
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace cli

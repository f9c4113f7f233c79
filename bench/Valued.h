// A C++ class with one virtual method, the yardstick for a virtual call. Its
// implementation lives in its own file so that callers cannot devirtualise it.
#pragma once

namespace bench {

struct Valued {
    virtual ~Valued() = default;
    virtual long value() const = 0;
};

const Valued& valued();

}  // namespace bench

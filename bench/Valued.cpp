/*
 * Supplies the one Valued instance, whose value() always returns 1.
 */
#include "bench/Valued.h"

namespace bench {

namespace {
struct One : Valued {
    long value() const override { return 1; }
};
}  // namespace

const Valued& valued() {
    static const One one;
    return one;
}

}  // namespace bench

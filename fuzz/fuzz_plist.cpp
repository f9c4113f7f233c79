// Feeds arbitrary bytes to the property-list reader. Whatever it accepts must
// survive being written and read again unchanged.
#include <cstdio>
#include <cstdlib>

#include "sim/foundation/PropertyListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto value = sim::parsePropertyList(reinterpret_cast<const char*>(data), size);
    if (!value) return 0;
    std::string binary = sim::toBinary(*value);
    auto again = sim::parsePropertyList(binary.data(), binary.size());
    // Compared as XML text: the binary writer's object order is not stable,
    // and a NaN real is equal to itself there.
    if (!again || sim::toXml(*again) != sim::toXml(*value)) {
        std::fprintf(stderr, "a value read from the input did not survive a binary round trip\n");
        std::abort();
    }
    return 0;
}

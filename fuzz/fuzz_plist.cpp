// Feeds arbitrary bytes to the property-list reader. Whatever it accepts must
// come back equal after the program's own write and a second read, in a form
// an XML reader accepts.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sim/foundation/PropertyListFile.h"

namespace {

// Equal, with a NaN real equal to itself.
bool same(const plist::Value& a, const plist::Value& b) {
    if (auto x = a.as<double>(), y = b.as<double>(); x && y) return *x == *y || (std::isnan(*x) && std::isnan(*y));
    if (auto x = a.as<plist::Array>(), y = b.as<plist::Array>(); x && y) {
        if (x->size() != y->size()) return false;
        for (std::size_t i = 0; i < x->size(); ++i)
            if (!same((*x)[i], (*y)[i])) return false;
        return true;
    }
    if (auto x = a.as<plist::Dict>(), y = b.as<plist::Dict>(); x && y) {
        if (x->size() != y->size()) return false;
        for (auto i = x->begin(), j = y->begin(); i != x->end(); ++i, ++j)
            if (i->first != j->first || !same(i->second, j->second)) return false;
        return true;
    }
    return a == b;
}

constexpr std::size_t kRoundTripValues = 16'384;

std::size_t values(const plist::Value& v) {
    std::size_t n = 1;
    if (auto a = v.as<plist::Array>())
        for (const auto& item : *a) n += values(item);
    if (auto d = v.as<plist::Dict>())
        for (const auto& [k, item] : *d) n += values(item);
    return n;
}

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto value = sim::parsePropertyList(reinterpret_cast<const char*>(data), size);
    if (!value) return 0;
    // libplist's writers take more than linear time in the number of values;
    // the round trip is checked on lists of up to kRoundTripValues, which is
    // where writing stays quick. Reading is checked at every size.
    if (values(*value) > kRoundTripValues) return 0;
    std::string binary = sim::toBinary(*value);
    auto again = sim::parsePropertyList(binary.data(), binary.size());
    if (!again || !same(*again, *value)) fail("a value read from the input did not survive a binary round trip");
    std::optional<std::string> file = sim::fileBytes(*value);
    if (!file) fail("a value read from the input cannot be written");
    if (file->rfind("bplist", 0) != 0)
        for (unsigned char c : *file)
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') fail("the written XML holds a control character");
    auto reread = sim::parsePropertyList(file->data(), file->size());
    if (!reread || !same(*reread, *value)) fail("a value read from the input changed when written and read again");
    return 0;
}

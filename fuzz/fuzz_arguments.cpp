// The text the command and the settings pages turn into values: colours,
// numbers, the picture scale, and strings read as booleans and reals. None
// may crash, and each answer must be one the caller can use as it stands.
#include "cli/Arguments.h"
#include "common/Host.h"
#include "common/SettingsFile.h"
#include "sim/preferences/RowStorage.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// The conversions never read files; the file services they link against are inert.
namespace host {
std::optional<plist::Dict> readPropertyList(const std::string&) { return std::nullopt; }
bool writePropertyList(const plist::Dict&, const std::string&) { return false; }
}  // namespace host

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (auto colour = sim::preferences::normalizedColor(text)) {
        check(colour->size() == 7 && (*colour)[0] == '#', "a colour is not #RRGGBB");
        for (std::size_t i = 1; i < 7; ++i)
            check(std::isxdigit(static_cast<unsigned char>((*colour)[i])) && !std::islower((*colour)[i]),
                  "a colour holds other than upper-case hexadecimal digits");
        check(sim::preferences::normalizedColor(*colour) == colour, "a normalised colour changes when read again");
    }

    if (auto number = cli::finiteNumber(text)) check(std::isfinite(*number), "a number is not finite");
    if (cli::scaleProblem(text).empty()) {
        auto scale = cli::finiteNumber(text);
        check(scale && *scale >= cli::kMinScale && *scale <= cli::kMaxScale, "a scale out of range was taken");
    }

    (void)prefs::stringBoolValue(text);
    float real = prefs::stringFloatValue(text);
    check(!std::isnan(real) || text.find_first_of("nN") != std::string::npos, "a real came out NaN from no NaN");
    return 0;
}

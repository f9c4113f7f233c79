// `UmbraneInterprocessListener`, the one object every file of the library
// shares: it turns a Darwin switch into the two local notifications the
// themed objects answer, and it answers the five app-profile colours.
//
// The colours come from the current app profile or, with custom application
// colours, from the settings file. A request parses nothing while no file of
// the device changed, so an edited profile still shows at the next styling
// pass without making every colour setter read a file.
#pragma once

#include "common/Host.h"
#include "common/Runtime.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace umbraneapps {

inline constexpr char kListenerClass[] = "UmbraneInterprocessListener";

// Creates and registers the class in the current process.
void registerListenerClass();

// `[UmbraneInterprocessListener sharedInstance]`: made on first use, once per
// process, and kept for the life of the process.
id sharedListener();

// `enable` / `disable` on the shared listener: each posts its local
// notification twice.
void listenerEnable();
void listenerDisable();

enum class ProfileColour { Primary, Secondary, Text, Tint, SecondaryText };

namespace detail {
// The five colours as last answered, each with the string it was parsed from
// and the host's file change count at which that string was found current.
struct AnsweredColours : host::SlotBase {
    struct Answer {
        std::uint64_t changeCount = 0;
        bool valid = false;
        std::string text;
        id colour = nullptr;  // retained
    };
    std::array<Answer, 5> answers;
    ~AnsweredColours() override;
};
// Finds the colour afresh (and the listener on first use), and keeps it.
id refreshProfileColour(ProfileColour which);
}  // namespace detail

// The colour the shared listener answers for `which` (creating the listener
// on first use). Rules ask it on every dark layout pass and colour call, so
// the usual answer (no file of the device changed since) is inline.
inline id profileColour(ProfileColour which) {
    const auto& kept = host::processState<detail::AnsweredColours>().answers[static_cast<std::size_t>(which)];
    if (kept.valid && kept.changeCount == host::fileChangeCount()) [[likely]]
        return kept.colour;
    return detail::refreshProfileColour(which);
}

// `colorFromHexString:`: "#1C1C1E", " 0x1c1c1e\n" and "1C1C1E" alike; the text
// is trimmed of blanks and line breaks and measured in characters; grey for
// anything else.
id colourFromHexString(std::string_view text);

}  // namespace umbraneapps

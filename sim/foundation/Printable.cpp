/*
 * Escapes control bytes so that text can be printed on a terminal. printable walks the bytes and
 * replaces each C0 control, each DEL and each two-byte UTF-8 C1 control with a visible escape.
 * quoted cuts the text by bytes, escapes it and wraps it in double quotes.
 */
#include "sim/foundation/Printable.h"

#include <cstdio>

namespace sim {

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        char escaped[8];
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c < 0x20 || c == 0x7f) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            // U+0080 to U+009F, which terminals take as controls too.
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(text[++i]));
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string quoted(std::string_view text, std::size_t limit) {
    std::size_t cut = text.size();
    // The limit counts bytes: "aé" with limit 2 lands on the second byte of é, backs off to 1 and
    // gives "a" followed by the ellipsis.
    if (cut > limit) {
        cut = limit;
        // Never in the middle of a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    }
    std::string out = "\"";
    out += printable(text.substr(0, cut));
    out += cut < text.size() ? "...\"" : "\"";
    return out;
}

}  // namespace sim

// The page `umbrane serve` shows, with its style sheet and script: files of
// cli/serve/ compiled into the program.
#pragma once

#include <span>
#include <string_view>

namespace cli::serve {

struct Asset {
    const char* name;         // "index.html", "page.css", "page.js"
    const char* contentType;  // as sent in the answer
    std::string_view bytes;
};

std::span<const Asset> assets();

}  // namespace cli::serve

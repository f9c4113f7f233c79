// The index page of the demo: every scene's picture, light beside dark.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cli {

struct IndexEntry {
    std::string title;
    std::string file;     // relative to the page
    std::string process;  // where the scene lives
};

// The page's HTML, for the demo to write as index.html beside the pictures.
std::string indexPage(const std::vector<IndexEntry>& entries, const std::vector<std::string>& notes);

std::string escapeHtml(const std::string& text);

}  // namespace cli

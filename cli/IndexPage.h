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

// Writes `folder`/index.html; false when it cannot be written.
bool writeIndexPage(const std::filesystem::path& folder, const std::vector<IndexEntry>& entries,
                    const std::vector<std::string>& notes);

std::string escapeHtml(const std::string& text);

}  // namespace cli

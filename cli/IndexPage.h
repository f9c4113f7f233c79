// The index page of the demo: every scene's picture, light beside dark.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cli {

// A text that misses the contrast rule, marked on the picture: its box in
// fractions of the picture's width and height, and its ratio.
struct IndexMark {
    double left = 0, top = 0, width = 0, height = 0;
    double ratio = 1;
};

struct IndexEntry {
    std::string title;
    std::string file;     // relative to the page
    std::string process;  // where the scene lives
    std::string contrast;  // the scene's contrast figures, in a line
    std::vector<IndexMark> marks;
};

// The page's HTML, for the demo to write as index.html beside the pictures.
std::string indexPage(const std::vector<IndexEntry>& entries, const std::vector<std::string>& notes);

std::string escapeHtml(const std::string& text);

}  // namespace cli

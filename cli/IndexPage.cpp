#include "cli/IndexPage.h"

#include <sstream>

namespace cli {

std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string indexPage(const std::vector<IndexEntry>& entries, const std::vector<std::string>& notes) {
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<title>Umbrane on a simulated device</title>\n<style>\n"
         << "body{font-family:sans-serif;background:#eeeef0;color:#1a1a1f;margin:2em}\n"
         << "section{margin:2em 0}img{max-width:100%;height:auto;box-shadow:0 2px 8px #0003}\n"
         << "nav a{margin-right:1em}ul{color:#555}\n</style>\n</head>\n<body>\n"
         << "<h1>Umbrane on a simulated device</h1>\n"
         << "<p>Each scene as the device showed it in light mode, and the same objects after dark mode was "
            "switched on.</p>\n<nav>";
    for (const auto& e : entries) page << "<a href=\"#" << escapeHtml(e.file) << "\">" << escapeHtml(e.title) << "</a>";
    page << "</nav>\n";
    if (!notes.empty()) {
        page << "<ul>\n";
        for (const auto& n : notes) page << "<li>" << escapeHtml(n) << "</li>\n";
        page << "</ul>\n";
    }
    for (const auto& e : entries)
        page << "<section id=\"" << escapeHtml(e.file) << "\">\n<h2>" << escapeHtml(e.title) << " <small>("
             << escapeHtml(e.process) << ")</small></h2>\n<img src=\"" << escapeHtml(e.file) << "\" alt=\""
             << escapeHtml(e.title) << ", light and dark\">\n</section>\n";
    page << "</body>\n</html>\n";
    return page.str();
}

}  // namespace cli

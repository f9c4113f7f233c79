/*
 * Builds the demo's index page as one HTML string. It writes a fixed stylesheet and introduction,
 * one nav link per entry and the notes as a list when there are any. Then comes one section per
 * entry, whose picture carries a positioned frame for each contrast miss. Every text taken from an
 * entry or note goes through escapeHtml.
 */
#include "cli/IndexPage.h"

#include <cstdio>
#include <sstream>

namespace cli {

// Escapes the four characters that can end a text node or a double-quoted attribute. Single quotes
// pass through as they are; every attribute this page writes is double-quoted.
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

namespace {

// Gives a CSS percentage with three decimals, e.g. 0.1234 becomes "12.340%".
std::string percent(double fraction) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f%%", fraction * 100);
    return buffer;
}

// Gives two decimals for a frame's ratio, e.g. 4.5 becomes "4.50".
std::string ratio(double r) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", r);
    return buffer;
}

}  // namespace

std::string indexPage(const std::vector<IndexEntry>& entries, const std::vector<std::string>& notes) {
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<title>Umbrane on a simulated device</title>\n<style>\n"
         << "body{font-family:sans-serif;background:#eeeef0;color:#1a1a1f;margin:2em}\n"
         << "section{margin:2em 0}img{max-width:100%;height:auto;box-shadow:0 2px 8px #0003}\n"
         << "nav a{margin-right:1em}ul{color:#555}\n"
         << ".picture{position:relative;display:inline-block;max-width:100%}.picture img{display:block}\n"
         << ".miss{position:absolute;border:2px solid #ff00c8;box-sizing:border-box}\n"
         << ".miss span{position:absolute;left:100%;top:-2px;background:#ff00c8;color:#fff;"
            "font:bold 11px sans-serif;padding:1px 3px;white-space:nowrap}\n"
         << "p.contrast{color:#555;margin:.3em 0}\n</style>\n</head>\n<body>\n"
         << "<h1>Umbrane on a simulated device</h1>\n"
         << "<p>Each scene as the device showed it in light mode, and the same objects after dark mode was "
            "switched on. A framed text misses the contrast rule (in dark mode no text is harder to read than "
            "in light mode, up to 4.5:1; a text shown in one mode only reaches 3:1); its ratio is beside it. "
            "Every text's figures are in <a href=\"contrast.json\">contrast.json</a>.</p>\n<nav>";
    // The entry's file name is also its section id, so each link jumps to that scene's section.
    for (const auto& e : entries) page << "<a href=\"#" << escapeHtml(e.file) << "\">" << escapeHtml(e.title) << "</a>";
    page << "</nav>\n";
    if (!notes.empty()) {
        page << "<ul>\n";
        for (const auto& n : notes) page << "<li>" << escapeHtml(n) << "</li>\n";
        page << "</ul>\n";
    }
    for (const auto& e : entries) {
        page << "<section id=\"" << escapeHtml(e.file) << "\">\n<h2>" << escapeHtml(e.title) << " <small>("
             << escapeHtml(e.process) << ")</small></h2>\n";
        // An entry with an empty contrast line gets no contrast paragraph.
        if (!e.contrast.empty()) page << "<p class=\"contrast\">Contrast: " << escapeHtml(e.contrast) << "</p>\n";
        page << "<div class=\"picture\"><img src=\"" << escapeHtml(e.file) << "\" alt=\"" << escapeHtml(e.title)
             << ", light and dark\">";
        // Frames are placed in percentages of the position:relative .picture box that wraps the
        // image, so they scale with it. The ratio shows both as the tooltip and in the label span.
        for (const IndexMark& m : e.marks)
            page << "<div class=\"miss\" style=\"left:" << percent(m.left) << ";top:" << percent(m.top)
                 << ";width:" << percent(m.width) << ";height:" << percent(m.height) << "\" title=\"contrast "
                 << ratio(m.ratio) << ":1\"><span>" << ratio(m.ratio) << "</span></div>";
        page << "</div>\n</section>\n";
    }
    page << "</body>\n</html>\n";
    return page.str();
}

}  // namespace cli

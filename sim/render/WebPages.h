// Web pages drawn by a real browser engine: headless Chromium receives the
// page's document and the scripts evaluated into it, runs them in order, and
// takes a screenshot at the view's size, which is drawn into the view's
// rectangle. Each render runs in a fresh temporary folder (profile, cache,
// crash dumps, the document) removed afterwards, without network, and is
// bounded in time: a browser that hangs is killed. Where the engine is missing
// or fails, the view shows a labelled placeholder and a one-line notice says why.
#pragma once

#include "common/Runtime.h"
#include "sim/render/RenderTree.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace render::web {

struct Page {
    struct File {
        std::string name;
        std::string bytes;
    };
    std::string document;
    // The files relative addresses reach, copied beside the document in the
    // render's own folder; none: relative addresses lead nowhere.
    std::optional<std::vector<File>> site;
    std::vector<std::string> scripts;  // run in order once the document is parsed
};

struct Result {
    std::shared_ptr<cairo_surface_t> screenshot;  // none when the page could not be drawn
    std::vector<std::string> scriptErrors;        // uncaught errors of the scripts and the page
    std::string failure;                          // why there is no screenshot
};

// Draws the page at `size` points, `scale` pixels per point.
Result renderPage(const Page& page, CGSize size, double scale = 2);

// The browser program: the one set with useBrowser, else "chromium" (or
// "chromium-browser") found on PATH; none when there is none.
std::optional<std::filesystem::path> browser();
// Uses this program instead of searching PATH (none: search again).
void useBrowser(std::optional<std::filesystem::path> program);
// How long one page may take before its browser is killed (default 60 s).
void setTimeLimit(std::chrono::milliseconds limit);

// Why pages were drawn as placeholders since the last call, each reason once.
std::vector<std::string> takeNotices();

// The renderer's reader for web views: the current page's screenshot, or a
// placeholder; nothing for a view that never loaded a page.
void readWebView(id view, Node& node);

}  // namespace render::web

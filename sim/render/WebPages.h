// Web pages drawn by a real browser engine: headless Chromium receives the
// page's document and the scripts evaluated into it, runs them in order, and
// takes a screenshot at the view's size, which is drawn into the view's
// rectangle. A page starts drawing as soon as the view tree is read and is
// waited for only when its picture is painted; one browser, on a thread of
// its own, serves every page of a run, each in a fresh browser context.
//
// What a page may reach: the page is served from an origin of its own
// ("https://umbrane.invalid/", never a file: address), and every request it
// makes is answered from the files of its own folder only, as it asks for
// them (PageSite); every other address, file: ones included, is refused and
// the page draws without it. The browser has no network (BrowserProcess). A
// page's files may add up to kPageBytes; past that the page is not drawn.
// A browser that takes longer than the time limit is killed with everything
// it started. Where the engine is missing or fails, or placeholders are asked
// for, the view shows a labelled placeholder and a one-line notice says why.
#pragma once

#include "common/Runtime.h"
#include "sim/render/PageSite.h"
#include "sim/render/RenderTree.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace render::web {

// The origin pages are served from.
inline constexpr const char* kOrigin = "https://umbrane.invalid";
// How much one page's files may weigh together.
inline constexpr std::uint64_t kPageBytes = std::uint64_t{64} << 20;

struct Page {
    std::string document;
    // The files relative addresses reach; none: relative addresses lead nowhere.
    std::shared_ptr<const PageSite> site;
    std::vector<std::string> scripts;  // run in order once the document is parsed
};

struct Result {
    std::shared_ptr<cairo_surface_t> screenshot;  // none when the page could not be drawn
    std::vector<std::string> scriptErrors;        // uncaught errors of the scripts and the page
    std::vector<std::string> refused;             // addresses the page asked for and did not get
    std::string failure;                          // why there is no screenshot
};

// Starts drawing the page at `size` points, `scale` pixels per point.
std::shared_future<Result> startPage(Page page, CGSize size, double scale = 2);
// Draws the page and waits for it.
Result renderPage(const Page& page, CGSize size, double scale = 2);

// Starts the browser now, for pages to come (unless placeholders are asked
// for, or there is no browser).
void startBrowser();
// Ends the browser and its thread; pages started afterwards start a new one.
void closeBrowser();

// The browser program: the one set with useBrowser, else the executable
// findBrowserProgram finds; none when there is none.
std::optional<std::filesystem::path> browser();
// Uses this program instead of searching (none: search again).
void useBrowser(std::optional<std::filesystem::path> program);
// An image surface from the bytes of a PNG file; none when they are not one.
std::shared_ptr<cairo_surface_t> decodePng(const std::string& bytes);

// How long one page may take before its browser is killed (default 60 s).
void setTimeLimit(std::chrono::milliseconds limit);
// Whether the browser gets a network namespace of its own where the system
// allows it (default); off, only the browser's own switches close it.
void setIsolateNetwork(bool on);

// How web views are drawn: by the browser, or as labelled placeholders
// without starting it.
enum class Drawing { Browser, Placeholder };
void setDrawing(Drawing drawing);
Drawing drawing();

// Where relative addresses of pages in `deviceFolder` find the files the
// folder lacks: copied in from `hostFolder` as a page asks for them (the
// folder a user's page came from). An empty `deviceFolder` forgets it.
void importSiteFiles(const std::string& deviceFolder, const std::filesystem::path& hostFolder);

// Why pages were drawn as placeholders since the last call, each reason once.
std::vector<std::string> takeNotices();

// The renderer's reader for web views: starts drawing the current page and
// leaves the node pending on it (a placeholder when it cannot be drawn);
// nothing for a view that never loaded a page.
void readWebView(id view, Node& node);

}  // namespace render::web

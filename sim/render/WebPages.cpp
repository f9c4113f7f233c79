/*
 * Draws web views' pages in a separate browser process driven over a message pipe, and turns each
 * result into pixels or a labelled placeholder on the render node. readWebView hands the page to
 * startPage, which queues a Job for a single Service. The Service's worker thread starts or reuses
 * the browser and draws each page on a thread of its own. That drawing thread opens a fresh
 * context and tab, waits for the load while the pipe's reader thread answers every request of the
 * page from its document or folder, then captures a screenshot. PageState is shared between the
 * two threads through the session map under its own lock, and process-wide settings sit behind one
 * mutex.
 */
#include "sim/render/WebPages.h"

#include "sim/device/Device.h"
#include "sim/device/DeviceFiles.h"
#include "sim/device/Process.h"
#include "sim/render/BrowserProcess.h"
#include "sim/render/Picture.h"
#include "sim/webkit/WebKit.h"

#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

namespace render::web {

namespace fs = std::filesystem;
using Json = DevToolsPipe::Json;
using Clock = DevToolsPipe::Clock;

namespace {

struct Settings {
    std::mutex lock;
    std::optional<fs::path> program;
    // Set only when useBrowser gets a program; passing none goes back to the program found on the
    // host.
    bool overridden = false;
    // Covers a page's whole drawing, from creating its context to its screenshot.
    std::chrono::milliseconds limit{60000};
    bool isolate = true;
    Drawing drawing = Drawing::Browser;
    std::vector<std::string> notices;
    // Holds at most one entry, since importSiteFiles clears the map before adding.
    std::map<std::string, fs::path> imports;  // device folder -> the host folder its files come from
};

Settings& settings() {
    static Settings s;
    return s;
}

void notice(const std::string& line) {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    // Keeps each distinct line once, in the order first seen, until takeNotices empties the list.
    if (std::find(s.notices.begin(), s.notices.end(), line) == s.notices.end()) s.notices.push_back(line);
}

// Marks the errors the page runner reports, so they can be told apart from
// the page's own console messages.
constexpr const char* kErrorMark = "page script error: ";

// A JavaScript string literal for any text; "<" is escaped so that no text
// can end the script element it stands in.
std::string literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '<': out += "\\u003c"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The document the browser loads: the page, and a runner that evaluates the
// page's scripts in order once the document is parsed, each in the global
// scope (as a web view evaluates them), reporting every uncaught error on the
// console.
std::string composed(const Page& page) {
    // The runner is appended after the document so that it runs once the markup before it is
    // parsed.
    std::string out = page.document;
    out += "\n<script>(function(){var s=[";
    for (std::size_t i = 0; i < page.scripts.size(); ++i) {
        if (i) out += ',';
        out += literal(page.scripts[i]);
    }
    // (0,eval) is an indirect eval, which evaluates in the global scope, so a script's var and
    // function declarations become globals. Each script has its own try, so an error stops only
    // that script, and it is reported with kErrorMark for handle to pick out.
    out += "];for(var i=0;i<s.length;i++){try{(0,eval)(s[i]);}catch(e){console.error(\"";
    out += kErrorMark;
    out += "\"+e);}}})();</script>\n";
    return out;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toBase64(const std::string& bytes) {
    std::string out;
    // Four characters per started group of three bytes: 5 bytes reserve 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Each full group is 24 bits, read as four 6-bit indices, the high one first.
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16 |
                     unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += kBase64[v >> shift & 63];
    }
    // A tail of one or two bytes is padded with zero bits: one byte gives two characters and ==,
    // two give three and one =. A single 0x4D gives v = 0x4D0000, indices 19 and 16, then ==.
    if (i < bytes.size()) {
        unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kBase64[v >> 18 & 63];
        out += kBase64[v >> 12 & 63];
        out += i + 1 < bytes.size() ? kBase64[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

// Characters outside the alphabet, padding included, are skipped. Bits gather six at a time, and a
// byte is emitted whenever eight are pending, so the leftover bits of a padded tail are dropped.
// Older bits shift out of the top of the unsigned, and only the eight at the current offset are
// read.
std::string fromBase64(const std::string& text) {
    int value[256];
    std::fill(std::begin(value), std::end(value), -1);
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kBase64[i])] = i;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned bits = 0;
    int count = 0;
    for (unsigned char c : text) {
        if (value[c] < 0) continue;
        bits = bits << 6 | unsigned(value[c]);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>(bits >> count & 0xFF);
        }
    }
    return out;
}

std::string seconds(std::chrono::milliseconds ms) {
    std::ostringstream out;
    // 60000 ms gives 60 s and 1500 ms gives 1.5 s.
    out << static_cast<double>(ms.count()) / 1000 << " s";
    return out.str();
}

// The text at `key` of an object, or "" when there is none.
std::string textAt(const Json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The object at `key`, or an empty one.
const Json& objectAt(const Json& object, const char* key) {
    // A static empty object, so the returned reference stays valid for every caller and calls
    // chain, as in objectAt(objectAt(p, a), b).
    static const Json none = Json::object();
    if (!object.is_object()) return none;
    auto it = object.find(key);
    return it != object.end() && it->is_object() ? *it : none;
}

// Whole mebibytes, rounded down: 1.5 MiB shows as 1 MiB.
std::string mebibytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// The type a file is served with, by its name's ending.
std::string contentType(const std::string& path) {
    static const std::map<std::string, std::string> types = {
        {"html", "text/html; charset=utf-8"}, {"htm", "text/html; charset=utf-8"}, {"css", "text/css"},
        {"js", "text/javascript"},           {"mjs", "text/javascript"},          {"json", "application/json"},
        {"svg", "image/svg+xml"},            {"png", "image/png"},                {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},              {"gif", "image/gif"},                {"webp", "image/webp"},
        {"ico", "image/x-icon"},             {"txt", "text/plain; charset=utf-8"}, {"woff", "font/woff"},
        {"woff2", "font/woff2"},             {"ttf", "font/ttf"},                 {"otf", "font/otf"}};
    std::size_t dot = path.rfind('.');
    // Only the part after the last dot counts, and only if no slash follows it, so a/b.c/file gets
    // no ending.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "application/octet-stream";
    std::string ending = path.substr(dot + 1);
    // Compared lower-cased, so PNG and png match; unknown endings are served as octet-stream.
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    auto it = types.find(ending);
    return it != types.end() ? it->second : "application/octet-stream";
}

// The path of an address of the page's origin, decoded, with its query and
// fragment cut off; none for any other address or a path that decodes to a NUL.
std::optional<std::string> originPath(const std::string& url) {
    const std::string origin = std::string(kOrigin) + "/";
    // Only addresses that start with the origin and a slash are accepted; substr keeps that slash,
    // so the path always starts with /.
    if (url.compare(0, origin.size(), origin) != 0) return std::nullopt;
    std::string encoded = url.substr(origin.size() - 1);
    // Query and fragment are cut before decoding, so an encoded ? stays in the path.
    encoded = encoded.substr(0, encoded.find_first_of("?#"));
    std::string path;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // A % followed by two hex digits is decoded and any other % is kept as it is: /a%20b?x=1
        // gives /a b.
        if (encoded[i] == '%' && i + 2 < encoded.size() && std::isxdigit(static_cast<unsigned char>(encoded[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(encoded[i + 2]))) {
            char c = static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            // A decoded NUL rejects the whole address, which answer then refuses.
            if (c == '\0') return std::nullopt;
            path += c;
            i += 2;
        } else {
            path += encoded[i];
        }
    }
    return path;
}

// An address as a notice shows it: short, without control characters.
std::string shortAddress(const std::string& url) {
    std::string out;
    // Keeps the first 80 bytes with control bytes and DEL shown as ?, and adds ... when anything
    // was cut; a multi-byte character may be split at the cut.
    for (unsigned char c : url.substr(0, 80)) out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    return url.size() > 80 ? out + "..." : out;
}

// What one page in the browser has so far, shared between the thread that
// draws it and the pipe's reader, which answers its requests.
struct PageState {
    // document and site are set before the state is shared and only read after; lock guards the
    // fields below it.
    std::string document;
    std::shared_ptr<const PageSite> site;

    std::mutex lock;
    // Wakes draw's wait when the page loads or its files pass a size limit.
    std::condition_variable changed;
    bool loaded = false;
    std::string tooLarge;  // why the page's files were refused
    std::vector<std::string> errors;
    // Addresses refused by answer, at most 64.
    std::vector<std::string> refused;
    // Bytes of the page's files served so far, counted against kPageBytes.
    std::uint64_t served = 0;
};

struct Job {
    Page page;
    CGSize size;
    double scale;
    fs::path program;
    std::chrono::milliseconds limit;
    bool isolate;
    std::promise<Result> promise;
    // Answered as soon as a fitting browser runs; it never draws, so its limit is unused.
    bool startOnly = false;  // only starts the browser, for pages to come
};

// The browser and the thread that hands it pages, each drawn as soon as it
// comes; the browser is started for the first page and kept for the next.
class Service {
public:
    // Closing here ends the worker and the browser when the static service is destroyed.
    ~Service() { close(); }

    std::shared_future<Result> submit(Job job) {
        std::shared_future<Result> future = job.promise.get_future().share();
        std::lock_guard guard(lock_);
        jobs_.push_back(std::move(job));
        // The worker starts with the first job, and again after close has joined it; a joined
        // thread is no longer joinable, and stopping_ is reset so the new worker runs.
        if (!worker_.joinable()) {
            stopping_ = false;
            worker_ = std::thread([this] { work(); });
        }
        wake_.notify_all();
        return future;
    }

    void close() {
        {
            std::lock_guard guard(lock_);
            stopping_ = true;
        }
        {
            std::lock_guard guard(browserLock_);
            // Closing the pipe makes pending calls of the drawing threads fail at once.
            if (browser_) browser_->pipe().close();
        }
        {
            // Pages waiting for their load end now rather than at their time limit.
            std::lock_guard guard(sessionsLock_);
            for (const auto& [session, state] : sessions_) {
                std::lock_guard pageGuard(state->lock);
                state->changed.notify_all();
            }
        }
        wake_.notify_all();
        // The worker's last finishDrawing joins the drawing threads, which end quickly now that
        // the pipe is closed.
        if (worker_.joinable()) worker_.join();
    }

private:
    // Takes the jobs as they come, starts the browser if need be, and draws
    // each page on a thread of its own as soon as it is queued, side by side
    // with those still drawing. A browser that was late or ended, or a job for
    // another browser, waits for the pages being drawn; then the browser is
    // stopped (and the next job starts a new one).
    void work() {
        std::vector<std::thread> drawing;
        // Joins every drawing thread, then stops the browser only if one of them was late.
        auto finishDrawing = [&] {
            for (std::thread& t : drawing) t.join();
            drawing.clear();
            if (restart_.exchange(false)) stopBrowser();
        };
        while (true) {
            std::optional<Job> next;
            {
                std::unique_lock guard(lock_);
                // Wakes for a stop, a queued job, or a late page.
                wake_.wait(guard, [&] { return stopping_ || !jobs_.empty() || restart_; });
                if (stopping_) break;
                if (!jobs_.empty()) {
                    next.emplace(std::move(jobs_.front()));
                    jobs_.pop_front();
                }
            }
            // Only a late page woke the worker: it waits for the pages still drawing, which also
            // stops the browser.
            if (!next) {
                finishDrawing();
                continue;
            }
            // Decided once: pages may be drawing in the browser only while it fits.
            const bool fits = !restart_ && browserFits(*next);
            // startBrowser replaces the browser, so every page still drawing in it finishes first.
            if (!fits) finishDrawing();
            std::string failure;
            if (!fits && !startBrowser(*next, failure)) {
                if (failure.empty()) failure = "the browser was closed";
                next->promise.set_value(Result{{}, {}, {}, failure});
                continue;
            }
            if (next->startOnly) {
                next->promise.set_value(Result{});
                continue;
            }
            // Each page draws on its own thread, which owns the moved job and fulfils its promise.
            drawing.emplace_back([this, job = std::move(*next)]() mutable {
                bool late = false;
                job.promise.set_value(draw(job, late));
                if (!late) return;
                std::lock_guard guard(lock_);
                // Set under lock_ so the worker's wait sees it; the browser that was late is not
                // given more pages.
                restart_ = true;
                wake_.notify_all();
            });
        }
        finishDrawing();
        std::deque<Job> left;
        {
            std::lock_guard guard(lock_);
            left.swap(jobs_);
        }
        // Jobs still queued at the stop are answered with a failure rather than left waiting.
        for (Job& job : left) job.promise.set_value(Result{{}, {}, {}, "the browser was closed"});
        stopBrowser();
    }

    // Whether the running browser can draw the job's page.
    bool browserFits(const Job& job) {
        std::lock_guard guard(browserLock_);
        // A browser whose pipe closed no longer fits, even for the same program and isolation.
        return browser_ && program_ == job.program && isolated_ == job.isolate && !browser_->pipe().closed();
    }

    void stopBrowser() {
        std::unique_ptr<BrowserProcess> ending;
        {
            std::lock_guard guard(browserLock_);
            // Moved out so the BrowserProcess is destroyed outside browserLock_, which handle
            // takes on the reader thread.
            ending = std::move(browser_);
        }
        ending.reset();
        std::lock_guard guard(sessionsLock_);
        // Every session of the stopped browser is forgotten, those of frames and workers included.
        sessions_.clear();
    }

    // Replaces the browser (if any) with a new one for the job; no page may
    // be drawing.
    bool startBrowser(const Job& job, std::string& failure) {
        stopBrowser();
        BrowserProcess::Options options;
        options.program = job.program;
        options.isolateNetwork = job.isolate;
        // Runs on the pipe's reader thread for each event the browser sends.
        options.events = [this](const DevToolsPipe::Event& event) { onEvent(event); };
        std::unique_ptr<BrowserProcess> started = BrowserProcess::start(std::move(options), failure);
        if (!started) return false;
        {
            std::lock_guard guard(browserLock_);
            browser_ = std::move(started);
            program_ = job.program;
            isolated_ = job.isolate;
        }
        // Closed meanwhile: the page ends at once and the browser with the thread.
        if (stopping()) browser_->pipe().close();
        return true;
    }

    bool stopping() {
        std::lock_guard guard(lock_);
        return stopping_;
    }

    // Runs on a drawing thread. late is set when the page failed because its time ran out or the
    // pipe closed, and the worker then stops this browser once its pages are done.
    Result draw(Job& job, bool& late) {
        Result result;
        const auto deadline = Clock::now() + job.limit;
        auto state = std::make_shared<PageState>();
        state->document = composed(job.page);
        state->site = job.page.site;
        std::vector<std::string> sessions;
        // browser_ is not replaced while pages draw, since startBrowser runs only after
        // finishDrawing.
        DevToolsPipe& pipe = browser_->pipe();
        std::string context, target;

        auto call = [&](const std::string& method, const Json& params, const std::string& session) {
            DevToolsPipe::Answer answer = pipe.call(method, params, session, deadline);
            // Only the first failure is kept, told apart by whether the deadline passed, the pipe
            // closed, or the browser answered with an error.
            if (!answer.ok && result.failure.empty()) {
                if (Clock::now() >= deadline)
                    result.failure = "the browser took longer than " + seconds(job.limit) + " and was stopped";
                else if (pipe.closed())
                    result.failure = "the browser ended while drawing the page";
                else
                    result.failure = "the browser refused " + method + ": " + answer.error;
            }
            return answer;
        };
        auto run = [&]() -> bool {
            DevToolsPipe::Answer a = call("Target.createBrowserContext", {{"disposeOnDetach", true}}, {});
            if (!a.ok) return false;
            context = textAt(a.result, "browserContextId");
            // The frame in points is rounded to a whole number of at least 1: a width of 0.4 gives
            // 1.
            int width = std::max(1, static_cast<int>(std::lround(job.size.width)));
            int height = std::max(1, static_cast<int>(std::lround(job.size.height)));
            a = call("Target.createTarget",
                     {{"url", "about:blank"}, {"browserContextId", context}, {"width", width}, {"height", height}}, {});
            if (!a.ok) return false;
            target = textAt(a.result, "targetId");
            a = call("Target.attachToTarget", {{"targetId", target}, {"flatten", true}}, {});
            if (!a.ok) return false;
            std::string session = textAt(a.result, "sessionId");
            {
                std::lock_guard guard(sessionsLock_);
                // Registered before Fetch.enable, so the reader thread finds the state when the
                // page's requests are paused.
                sessions_[session] = state;
            }
            sessions.push_back(session);
            // Every request of the page is paused, for answer to serve or refuse.
            if (!call("Fetch.enable", {{"patterns", Json::array({{{"urlPattern", "*"}}})}}, session).ok) return false;
            if (!call("Runtime.enable", Json::object(), session).ok) return false;
            if (!call("Page.enable", Json::object(), session).ok) return false;
            // New frames and workers wait for the debugger, so handle can enable interception on
            // them before they run.
            if (!call("Target.setAutoAttach", {{"autoAttach", true}, {"waitForDebuggerOnStart", true}, {"flatten", true}},
                      session)
                     .ok)
                return false;
            if (!call("Emulation.setDeviceMetricsOverride",
                      {{"width", width}, {"height", height}, {"deviceScaleFactor", job.scale}, {"mobile", false}},
                      session)
                     .ok)
                return false;
            // The origin's root is served with the composed document.
            a = call("Page.navigate", {{"url", std::string(kOrigin) + "/"}}, session);
            if (!a.ok) return false;
            if (std::string error = textAt(a.result, "errorText"); !error.empty()) {
                result.failure = "the browser could not open the page (" + error + ")";
                return false;
            }
            {
                std::unique_lock guard(state->lock);
                // The predicate also checks pipe.closed(), so close's notify ends the wait early.
                state->changed.wait_until(guard, deadline,
                                          [&] { return state->loaded || !state->tooLarge.empty() || pipe.closed(); });
                if (!state->tooLarge.empty()) {
                    result.failure = state->tooLarge;
                    return false;
                }
                if (!state->loaded) {
                    result.failure = pipe.closed() ? "the browser ended while drawing the page"
                                                   : "the browser took longer than " + seconds(job.limit) + " and was stopped";
                    return false;
                }
            }
            // Two frames, so that what the page's scripts changed is drawn.
            if (!call("Runtime.evaluate",
                      {{"expression", "new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))"},
                       {"awaitPromise", true}},
                      session)
                     .ok)
                return false;
            a = call("Page.captureScreenshot", {{"format", "png"}}, session);
            if (!a.ok) return false;
            // A screenshot that fails to decode sets a failure but still counts as drawn, so the
            // browser is not stopped for it.
            result.screenshot = decodePng(fromBase64(textAt(a.result, "data")));
            if (!result.screenshot) result.failure = "the browser's screenshot could not be read";
            return true;
        };
        bool drawn = false;
        try {
            drawn = run();
        } catch (const std::exception& e) {
            result.failure = std::string("the browser's answer could not be read (") + e.what() + ")";
        }
        {
            std::lock_guard guard(state->lock);
            // Files were refused for size, so any screenshot is dropped and the size failure
            // replaces other failures.
            if (!state->tooLarge.empty()) {
                result.screenshot.reset();
                result.failure = state->tooLarge;
            }
            result.scriptErrors = state->errors;
            result.refused = state->refused;
        }
        // A late page leaves its tab and context open, since its browser is stopped once the pages
        // in it are done.
        if (!drawn && (Clock::now() >= deadline || pipe.closed())) {
            late = true;
            return result;
        }
        // Posted without waiting for answers, so closing does not use up the page's time.
        if (!target.empty()) pipe.post("Target.closeTarget", {{"targetId", target}});
        if (!context.empty()) pipe.post("Target.disposeBrowserContext", {{"browserContextId", context}});
        std::lock_guard guard(sessionsLock_);
        for (const std::string& session : sessions) sessions_.erase(session);
        return result;
    }

    std::shared_ptr<PageState> stateOf(const std::string& session) {
        std::lock_guard guard(sessionsLock_);
        auto it = sessions_.find(session);
        return it != sessions_.end() ? it->second : nullptr;
    }

    // On the pipe's reader thread: answers requests and notes what the page
    // reports. Never waits for an answer.
    void onEvent(const DevToolsPipe::Event& event) {
        try {
            handle(event);
        } catch (const std::exception&) {
            // A message of an unexpected shape is passed over.
        }
    }

    void handle(const DevToolsPipe::Event& event) {
        // Events for sessions no page registered are ignored.
        std::shared_ptr<PageState> state = stateOf(event.sessionId);
        if (!state) return;
        DevToolsPipe* pipe = nullptr;
        {
            std::lock_guard guard(browserLock_);
            if (browser_) pipe = &browser_->pipe();
        }
        if (!pipe) return;
        const Json& p = event.params;
        if (event.method == "Fetch.requestPaused") {
            answer(*pipe, *state, event.sessionId, p);
        } else if (event.method == "Page.loadEventFired") {
            std::lock_guard guard(state->lock);
            state->loaded = true;
            state->changed.notify_all();
        } else if (event.method == "Runtime.consoleAPICalled") {
            // Only console errors whose first argument is a string value starting with the mark
            // are kept, so the page's own console.error calls are ignored.
            if (textAt(p, "type") != "error" || !p.contains("args") || !p["args"].is_array() || p["args"].empty())
                return;
            std::string text = textAt(p["args"][0], "value");
            if (text.rfind(kErrorMark, 0) != 0) return;
            std::lock_guard guard(state->lock);
            state->errors.push_back(text.substr(std::strlen(kErrorMark)));
        } else if (event.method == "Runtime.exceptionThrown") {
            const Json& details = objectAt(p, "exceptionDetails");
            std::string text = textAt(details, "text");
            std::string description = textAt(objectAt(details, "exception"), "description");
            // Only the description's first line is added: text Uncaught and a description
            // TypeError: x followed by a stack give Uncaught TypeError: x.
            if (!description.empty()) text += (text.empty() ? "" : " ") + description.substr(0, description.find('\n'));
            std::lock_guard guard(state->lock);
            state->errors.push_back(text);
        } else if (event.method == "Target.attachedToTarget") {
            // A frame or worker of the page: its requests are answered the
            // same way before it runs.
            std::string child = textAt(p, "sessionId");
            if (child.empty()) return;
            {
                std::lock_guard guard(sessionsLock_);
                // A frame's or worker's session shares the page's state, so its requests count
                // against the same limits.
                sessions_[child] = state;
            }
            pipe->post("Fetch.enable", {{"patterns", Json::array({{{"urlPattern", "*"}}})}}, child);
            pipe->post("Target.setAutoAttach", {{"autoAttach", true}, {"waitForDebuggerOnStart", true}, {"flatten", true}},
                       child);
            // Resumed last, after its requests are intercepted.
            pipe->post("Runtime.runIfWaitingForDebugger", Json::object(), child);
        }
    }

    // Serves the page's document and the files of its folder; refuses every
    // other address.
    static void answer(DevToolsPipe& pipe, PageState& state, const std::string& session, const Json& p) {
        std::string request = textAt(p, "requestId");
        std::string url = textAt(objectAt(p, "request"), "url");
        auto refuse = [&] {
            {
                std::lock_guard guard(state.lock);
                if (state.refused.size() < 64) state.refused.push_back(url);
            }
            // Posted without waiting, as onEvent must not wait for answers.
            pipe.post("Fetch.failRequest", {{"requestId", request}, {"errorReason", "AccessDenied"}}, session);
        };
        auto fulfil = [&](int code, const std::string& type, const std::string& body) {
            // The body travels as base64, as the fulfil request takes it.
            Json headers = Json::array({{{"name", "Content-Type"}, {"value", type}}});
            pipe.post("Fetch.fulfillRequest",
                      {{"requestId", request}, {"responseCode", code}, {"responseHeaders", headers},
                       {"body", toBase64(body)}},
                      session);
        };
        std::optional<std::string> path = originPath(url);
        if (!path) return refuse();
        if (*path == "/") return fulfil(200, "text/html; charset=utf-8", state.document);
        // A page with no folder gets 404 for every file.
        if (!state.site) return fulfil(404, "text/plain", "");
        std::uint64_t left;
        {
            std::lock_guard guard(state.lock);
            left = kPageBytes - state.served;
        }
        // The path goes without its leading slash, and the read is capped at both the bytes left
        // for the page and the per-file limit.
        PageSite::Answer file = state.site->fetch(path->substr(1), std::min<std::uint64_t>(left, sim::kMaxFileBytes));
        switch (file.status) {
            case PageSite::Status::Ok: {
                {
                    std::lock_guard guard(state.lock);
                    state.served += file.bytes.size();
                }
                return fulfil(200, contentType(*path), file.bytes);
            }
            case PageSite::Status::Missing: return fulfil(404, "text/plain", "");
            case PageSite::Status::Refused: return refuse();
            case PageSite::Status::TooLarge: {
                {
                    std::lock_guard guard(state.lock);
                    // When the bytes left for the page were no more than the per-file limit, it is
                    // the page's total that was passed.
                    state.tooLarge = left <= sim::kMaxFileBytes
                                         ? "the page's files pass the size limit of " + mebibytes(kPageBytes)
                                         : "a file of the page passes the size limit of " + mebibytes(sim::kMaxFileBytes);
                    state.changed.notify_all();
                }
                // The request is refused as well, and draw's wait ends through the notify above.
                return refuse();
            }
        }
    }

    // lock_ guards jobs_, stopping_ and the starting of worker_.
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::atomic<bool> restart_ = false;  // a page was late: the browser is not asked again
    std::thread worker_;

    // browserLock_ guards browser_, program_ and isolated_.
    std::mutex browserLock_;
    std::unique_ptr<BrowserProcess> browser_;
    fs::path program_;
    bool isolated_ = true;

    // sessionsLock_ guards sessions_, which maps each session of a page, frames and workers
    // included, to that page's state.
    std::mutex sessionsLock_;
    std::map<std::string, std::shared_ptr<PageState>> sessions_;
};

Service& service() {
    // One service per process, shared by every page.
    static Service s;
    return s;
}

// A web view's page being drawn: settled into its screenshot, or into the
// labelled placeholder when there is none.
struct DrawingPage : Pending {
    std::shared_future<Result> result;
    explicit DrawingPage(std::shared_future<Result> r) : result(std::move(r)) {}
    void settle(Node& node) const override;
    // A zero wait polls the future without blocking.
    bool ready() const override { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
};

// Light grey with grey writing; on a web view whose own ground is dark (as
// dark mode leaves it, where the page would be drawn dark too) the same in
// dark, so that the placeholder and what lies over it read as the page would.
void placeholder(Node& node, const std::string& why) {
    // No background counts as white; the ground is dark when more than half opaque with a
    // luminance under 0.5.
    const Rgba& ground = node.background.value_or(Rgba{1, 1, 1, 1});
    bool dark = ground.a > 0.5 && luminance(ground) < 0.5;
    node.background = dark ? Rgba{0.11, 0.11, 0.12, 1} : Rgba{0.9, 0.9, 0.92, 1};
    Rgba writing = dark ? Rgba{0.62, 0.62, 0.67, 1} : Rgba{0.35, 0.35, 0.4, 1};
    // A line count of 0 lets the message wrap over as many lines as fit.
    node.text = Text{"Web page (not drawn: " + why + ")", writing, 13, false, Text::Align::Centre, 0};
}

void DrawingPage::settle(Node& node) const {
    // Blocks until the page is done.
    const Result& r = result.get();
    if (!r.refused.empty()) {
        std::string line = "A web page asked for addresses outside its folder; they were refused:";
        // At most three addresses are listed, then the total when there were more.
        for (std::size_t i = 0; i < r.refused.size() && i < 3; ++i) line += (i ? ", " : " ") + shortAddress(r.refused[i]);
        if (r.refused.size() > 3) line += " (" + std::to_string(r.refused.size()) + " in all)";
        notice(line + ".");
    }
    if (r.screenshot) {
        node.pixels = r.screenshot;
        return;
    }
    // notice keeps each distinct line once, so the same failure is reported once.
    notice("Web pages are drawn as placeholders: " + r.failure + ".");
    placeholder(node, r.failure);
}

std::shared_future<Result> ready(Result result) {
    // An already fulfilled future, so an immediate failure is handled like a finished job.
    std::promise<Result> promise;
    promise.set_value(std::move(result));
    return promise.get_future().share();
}

}  // namespace

std::shared_ptr<cairo_surface_t> decodePng(const std::string& bytes) {
    struct Reader {
        const std::string& bytes;
        std::size_t at = 0;
    } reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* r = static_cast<Reader*>(closure);
            // A read past the end fails the decode; at never exceeds the size, so the subtraction
            // cannot wrap.
            if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, r->bytes.data() + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // The surface is owned by the pointer and destroyed with it.
    return {surface, &cairo_surface_destroy};
}

std::optional<fs::path> browser() {
    {
        Settings& s = settings();
        std::lock_guard guard(s.lock);
        // A program set by useBrowser wins; otherwise the host is searched once and the answer
        // kept for the process.
        if (s.overridden) return s.program;
    }
    static const std::optional<fs::path> found = findBrowserProgram();
    return found;
}

void useBrowser(std::optional<fs::path> program) {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    s.overridden = program.has_value();
    s.program = std::move(program);
}

void setTimeLimit(std::chrono::milliseconds limit) {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    s.limit = limit;
}

void setIsolateNetwork(bool on) {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    s.isolate = on;
}

void setDrawing(Drawing drawing) {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    s.drawing = drawing;
}

Drawing drawing() {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    return s.drawing;
}

void importSiteFiles(const std::string& deviceFolder, const fs::path& hostFolder) {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    // Only one folder is imported at a time; an empty device folder only clears the imports.
    s.imports.clear();
    if (deviceFolder.empty()) return;
    std::string folder = deviceFolder;
    // A trailing slash is added so siteOf's lookups, which add one too, match.
    if (folder.back() != '/') folder += '/';
    s.imports[folder] = hostFolder;
}

std::vector<std::string> takeNotices() {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    return std::exchange(s.notices, {});
}

std::shared_future<Result> startPage(Page page, CGSize size, double scale) {
    std::optional<fs::path> program = browser();
    // A missing or non-executable program fails the page at once, without queuing a job.
    if (!program || ::access(program->c_str(), X_OK) != 0)
        return ready(Result{{}, {}, {}, "Chromium is not installed (scripts/install-deps.sh installs it)"});
    // limit and isolate are set from the settings just below, so later changes to the settings do
    // not reach a job already queued.
    Job job{std::move(page), size, scale, *program, {}, true, {}};
    {
        Settings& s = settings();
        std::lock_guard guard(s.lock);
        job.limit = s.limit;
        job.isolate = s.isolate;
    }
    return service().submit(std::move(job));
}

// Blocks the caller until the page is drawn or has failed.
Result renderPage(const Page& page, CGSize size, double scale) { return startPage(page, size, scale).get(); }

void closeBrowser() { service().close(); }

void startBrowser() {
    // Nothing happens in placeholder mode or without a runnable program; otherwise a startOnly job
    // gets the browser running before the first page comes.
    if (drawing() == Drawing::Placeholder) return;
    std::optional<fs::path> program = browser();
    if (!program || ::access(program->c_str(), X_OK) != 0) return;
    Job job{{}, {}, 1, *program, {}, true, {}, true};
    {
        Settings& s = settings();
        std::lock_guard guard(s.lock);
        job.isolate = s.isolate;
    }
    service().submit(std::move(job));
}

// The page's folder on the device, opened beneath the device's root; files
// the folder lacks come from the host folder imported for it, if any.
static std::shared_ptr<const PageSite> siteOf(const std::string& deviceFolder) {
    const sim::DeviceFiles& files = ::currentProcess().device().files();
    std::string folder = deviceFolder;
    // A trailing slash is added so the folder matches the keys importSiteFiles stores.
    if (folder.empty() || folder.back() != '/') folder += '/';
    fs::path importFrom;
    {
        Settings& s = settings();
        std::lock_guard guard(s.lock);
        auto it = s.imports.find(folder);
        if (it != s.imports.end()) importFrom = it->second;
    }
    int source = -1;
    if (!importFrom.empty()) {
        // The folder is made first so it can be opened even when the device lacks it.
        files.makeFolders(folder);
        // source stays -1 when nothing is imported or the host folder fails to open.
        source = ::open(importFrom.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    return siteInFolder(files.open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC), source);
}

void readWebView(id view, Node& node) {
    const sim::WebPage* page = sim::webPageOf(view);
    // No page, or a page numbered 0, leaves the node as read.
    if (!page || page->number == 0) return;
    if (drawing() == Drawing::Placeholder) return placeholder(node, "placeholders asked for");
    Page request{page->document, nullptr, page->scripts};
    if (!page->baseFolder.empty()) request.site = siteOf(page->baseFolder);
    std::shared_future<Result> result = startPage(std::move(request), node.frame.size);
    // Already done, as when the browser is missing: settled now, so the node needs no pending.
    if (result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        DrawingPage(result).settle(node);
        return;
    }
    // The node settles when the tree is settled before painting, waiting for the page then.
    node.pending = std::make_shared<DrawingPage>(std::move(result));
}

}  // namespace render::web

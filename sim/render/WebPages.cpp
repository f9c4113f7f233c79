#include "sim/render/WebPages.h"

#include "sim/device/Device.h"
#include "sim/device/Process.h"
#include "sim/webkit/WebKit.h"

#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

extern char** environ;

namespace render::web {

namespace fs = std::filesystem;

namespace {

struct Settings {
    std::mutex lock;
    std::optional<fs::path> program;
    bool overridden = false;
    std::chrono::milliseconds limit{60000};
    std::vector<std::string> notices;
};

Settings& settings() {
    static Settings s;
    return s;
}

void notice(const std::string& line) {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    if (std::find(s.notices.begin(), s.notices.end(), line) == s.notices.end()) s.notices.push_back(line);
}

std::optional<fs::path> onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue;
        fs::path candidate = fs::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate)) return candidate;
    }
    return std::nullopt;
}

// A folder of its own for one render, removed with everything in it.
struct TemporaryFolder {
    fs::path path;
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "umbrane-web-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// Marks the errors the page runner reports, so they can be told apart from
// the browser's own log lines.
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

// The document the browser loads: the page's base address, the page, and a
// runner that evaluates the page's scripts in order once the document is
// parsed, each in the global scope (as a web view evaluates them), reporting
// every uncaught error on the console.
std::string composed(const Page& page, const fs::path& site) {
    std::string out;
    if (!site.empty()) {
        std::string base = site.string();
        if (base.back() != '/') base += '/';
        out += "<base href=\"file://" + base + "\">";
    }
    out += page.document;
    out += "\n<script>(function(){var s=[";
    for (std::size_t i = 0; i < page.scripts.size(); ++i) {
        if (i) out += ',';
        out += literal(page.scripts[i]);
    }
    out += "];for(var i=0;i<s.length;i++){try{(0,eval)(s[i]);}catch(e){console.error(\"";
    out += kErrorMark;
    out += "\"+e);}}})();</script>\n";
    return out;
}

// Console messages the browser logged: errors of the runner and uncaught
// errors of the page.
std::vector<std::string> scriptErrorsIn(const fs::path& log) {
    std::vector<std::string> errors;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find(":CONSOLE") == std::string::npos) continue;
        std::size_t at = line.find(kErrorMark);
        std::size_t from = at != std::string::npos ? at + std::string(kErrorMark).size() : line.find("Uncaught");
        if (from == std::string::npos) continue;
        std::size_t to = line.find("\", source:", from);
        errors.push_back(line.substr(from, to == std::string::npos ? std::string::npos : to - from));
    }
    return errors;
}

struct Run {
    bool started = false;
    bool timedOut = false;
    int status = 0;
};

// Runs the browser in a process group of its own with the temporary folder
// as its home, waits at most `limit`, and kills the whole group afterwards
// (at once when it is late), so no helper process outlives the render.
Run runBrowser(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& home,
               const fs::path& log, std::chrono::milliseconds limit) {
    Run run;
    std::vector<std::string> env = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                                    "XDG_CACHE_HOME=" + (home / "cache").string(),
                                    "DBUS_SESSION_BUS_ADDRESS=disabled:", "LANG=C.UTF-8"};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = arguments;
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &files, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return run;
    run.started = true;

    // Waits without reaping, so that the group's number stays ours until
    // the group is killed.
    auto deadline = std::chrono::steady_clock::now() + limit;
    siginfo_t info{};
    while (true) {
        info.si_pid = 0;
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            run.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = status;
    return run;
}

std::shared_ptr<cairo_surface_t> loadPng(const fs::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return {surface, &cairo_surface_destroy};
}

std::string seconds(std::chrono::milliseconds ms) {
    std::ostringstream out;
    out << static_cast<double>(ms.count()) / 1000 << " s";
    return out.str();
}

}  // namespace

std::optional<fs::path> browser() {
    {
        Settings& s = settings();
        std::lock_guard guard(s.lock);
        if (s.overridden) return s.program;
    }
    if (auto p = onPath("chromium")) return p;
    return onPath("chromium-browser");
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

std::vector<std::string> takeNotices() {
    Settings& s = settings();
    std::lock_guard guard(s.lock);
    return std::exchange(s.notices, {});
}

Result renderPage(const Page& page, CGSize size, double scale) {
    Result result;
    std::optional<fs::path> program = browser();
    if (!program || ::access(program->c_str(), X_OK) != 0) {
        result.failure = "Chromium is not installed (scripts/install-deps.sh installs it)";
        return result;
    }
    TemporaryFolder folder;
    if (folder.path.empty()) {
        result.failure = "no temporary folder for the browser";
        return result;
    }
    const fs::path document = folder.path / "page.html", shot = folder.path / "page.png",
                   log = folder.path / "browser.log";
    fs::path site;
    if (page.site) {
        site = folder.path / "site";
        std::error_code ec;
        fs::create_directory(site, ec);
        for (const Page::File& file : *page.site) {
            std::ofstream out(site / file.name, std::ios::binary);
            out << file.bytes;
        }
    }
    {
        std::ofstream out(document, std::ios::binary);
        out << composed(page, site);
        if (!out.flush()) {
            result.failure = "cannot write the page for the browser";
            return result;
        }
    }
    int width = std::max(1, static_cast<int>(std::lround(size.width)));
    int height = std::max(1, static_cast<int>(std::lround(size.height)));
    std::ostringstream factor;
    factor << scale;
    std::vector<std::string> arguments = {
        "--headless",
        // Every profile, cache and crash file stays in the render's folder.
        "--user-data-dir=" + (folder.path / "profile").string(),
        "--disk-cache-dir=" + (folder.path / "cache").string(),
        "--crash-dumps-dir=" + (folder.path / "crashes").string(),
        // The page needs nothing from outside: every address off this machine
        // goes to a closed port.
        "--proxy-server=127.0.0.1:9", "--proxy-bypass-list=<-loopback>",
        "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--disable-sync",
        "--disable-background-networking", "--disable-component-update", "--disable-gpu", "--mute-audio",
        "--hide-scrollbars", "--enable-logging=stderr", "--v=0",
        "--window-size=" + std::to_string(width) + "," + std::to_string(height),
        "--force-device-scale-factor=" + factor.str(), "--screenshot=" + shot.string(),
        "file://" + document.string()};
    // Chromium refuses to run as root with its sandbox (containers and CI run
    // as root, often without user namespaces). The page is the device's own
    // content and the network is closed, so it runs unsandboxed there.
    if (::geteuid() == 0) arguments.insert(arguments.begin() + 1, "--no-sandbox");

    std::chrono::milliseconds limit;
    {
        Settings& s = settings();
        std::lock_guard guard(s.lock);
        limit = s.limit;
    }
    Run run = runBrowser(*program, arguments, folder.path, log, limit);
    if (!run.started) {
        result.failure = "cannot start " + program->string();
        return result;
    }
    if (run.timedOut) {
        result.failure = "the browser took longer than " + seconds(limit) + " and was stopped";
        return result;
    }
    result.scriptErrors = scriptErrorsIn(log);
    result.screenshot = loadPng(shot);
    if (!result.screenshot) result.failure = "the browser ended without a screenshot";
    return result;
}

// The regular files of the page's device folder, read through the device's
// files so that nothing the folder links to outside the device is reached.
static std::vector<Page::File> siteFiles(const std::string& deviceFolder) {
    const sim::DeviceFiles& files = ::currentProcess().device().files();
    std::vector<Page::File> site;
    std::vector<std::string> names;
    if (files.list(deviceFolder, names) != 0) return site;
    std::string folder = deviceFolder;
    if (folder.empty() || folder.back() != '/') folder += '/';
    for (const std::string& name : names) {
        sim::FileContents contents = files.read(folder + name);
        if (contents.status == sim::ReadStatus::Ok) site.push_back({name, std::move(contents.bytes)});
    }
    return site;
}

void readWebView(id view, Node& node) {
    const sim::WebPage* page = sim::webPageOf(view);
    if (!page || page->number == 0) return;
    Page request{page->document, {}, page->scripts};
    if (!page->baseFolder.empty()) request.site = siteFiles(page->baseFolder);
    Result result = renderPage(request, node.frame.size);
    if (result.screenshot) {
        node.pixels = result.screenshot;
        return;
    }
    notice("Web pages are drawn as placeholders: " + result.failure + ".");
    node.background = Rgba{0.9, 0.9, 0.92, 1};
    node.text = Text{"Web page (not drawn: " + result.failure + ")", {0.35, 0.35, 0.4, 1}, 13, false,
                     Text::Align::Centre, 0};
}

}  // namespace render::web

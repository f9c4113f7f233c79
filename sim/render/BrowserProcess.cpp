#include "sim/render/BrowserProcess.h"

#include "sim/render/ExitCleanup.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>

extern char** environ;

namespace render {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderPrefix = "umbrane-web-";
constexpr std::size_t kFolderNameLength = 18;  // the prefix and mkdtemp's six characters
constexpr const char* kOwnerLock = "owner.lock";
// A render folder without its lock is being made, or is older than locks;
// only one this old is taken for abandoned.
constexpr auto kUnlockedAge = std::chrono::minutes(1);

std::optional<fs::path> onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue;
        fs::path candidate = fs::path(folder) / name;
        std::error_code ec;
        if (::access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

// An executable in the machine's own format (not a script for a shell).
bool isMachineExecutable(const fs::path& file) {
    if (::access(file.c_str(), X_OK) != 0) return false;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char magic[4] = {};
    bool elf = ::read(fd, magic, 4) == 4 && std::memcmp(magic, "\x7f" "ELF", 4) == 0;
    ::close(fd);
    return elf;
}

// Writes a number in decimal with calls a forked child may make.
std::size_t decimal(char* out, unsigned long value) {
    char digits[24];
    std::size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    for (std::size_t i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    return n;
}

bool writeWhole(const char* file, const char* text, std::size_t length) {
    int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::write(fd, text, length) == static_cast<ssize_t>(length);
    ::close(fd);
    return ok;
}

// In the forked child: a network namespace of its own, as root (or with the
// capability) directly, otherwise inside a user namespace of its own that
// maps the user to itself. False when the system allows neither.
bool isolateNetwork(uid_t uid, gid_t gid) {
    if (::unshare(CLONE_NEWNET) == 0) return true;
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
    char map[64];
    std::size_t n = decimal(map, uid);
    map[n++] = ' ';
    n += decimal(map + n, uid);
    std::memcpy(map + n, " 1\n", 3);
    if (!writeWhole("/proc/self/uid_map", map, n + 3)) return true;  // isolated all the same
    writeWhole("/proc/self/setgroups", "deny", 4);
    n = decimal(map, gid);
    map[n++] = ' ';
    n += decimal(map + n, gid);
    std::memcpy(map + n, " 1\n", 3);
    writeWhole("/proc/self/gid_map", map, n + 3);
    return true;
}

void closeAll(std::initializer_list<int> fds) {
    for (int fd : fds)
        if (fd >= 0) ::close(fd);
}

// A render folder of its own: made under a hidden name, locked by this
// process, then renamed, so that no other run ever sees it unlocked.
struct MadeFolder {
    fs::path path;
    int lock = -1;
};

std::optional<MadeFolder> makeRenderFolder() {
    std::error_code ec;
    fs::path temporary = fs::temp_directory_path(ec);
    if (ec) temporary = "/tmp";
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string hidden = ".";
        hidden += kFolderPrefix;
        hidden += "XXXXXX";
        std::string staged = (temporary / hidden).string();
        if (!::mkdtemp(staged.data())) return std::nullopt;
        int lock = ::open((fs::path(staged) / kOwnerLock).c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
            closeAll({lock});
            cleanup::removeTree(staged.c_str());
            return std::nullopt;
        }
        fs::path final = temporary / fs::path(staged).filename().string().substr(1);
        if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, final.c_str(), RENAME_NOREPLACE) == 0)
            return MadeFolder{final, lock};
        ::close(lock);
        cleanup::removeTree(staged.c_str());
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> findBrowserProgram() {
    // The headless shell first: the same engine without the desktop
    // browser's start-up, it costs a third of the processor time a page.
    for (const char* name : {"chromium-headless-shell", "chromium", "chromium-browser"}) {
        std::optional<fs::path> found = onPath(name);
        if (!found) continue;
        std::error_code ec;
        fs::path real = fs::canonical(*found, ec);
        if (ec) real = *found;
        if (isMachineExecutable(real)) return real;
        // A launcher script: the package keeps the executable beside its
        // libraries, named as the launcher, as the package or as the program.
        for (const char* lib : {"/usr/lib", "/usr/lib64", "/usr/local/lib"})
            for (const char* folder : {"chromium", "chromium-browser"})
                for (const char* program : {name, "chromium", "chromium-browser", "chrome"}) {
                    fs::path candidate = fs::path(lib) / folder / program;
                    if (isMachineExecutable(candidate)) return candidate;
                }
        return real;
    }
    return std::nullopt;
}

int removeAbandonedRenderFolders(fs::path temporary) {
    std::error_code ec;
    if (temporary.empty()) temporary = fs::temp_directory_path(ec);
    if (ec) return 0;
    int removed = 0;
    for (fs::directory_iterator it(temporary, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() != kFolderNameLength || name.rfind(kFolderPrefix, 0) != 0) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        int folder = ::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) continue;
        int lock = ::openat(folder, kOwnerLock, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        ::close(folder);
        bool abandoned = false;
        if (lock >= 0) {
            abandoned = ::flock(lock, LOCK_EX | LOCK_NB) == 0;
        } else if (errno == ENOENT) {
            auto age = std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(st.st_mtime);
            abandoned = age > kUnlockedAge;
        }
        if (abandoned) {
            cleanup::removeTree(it->path().c_str());
            ++removed;
        }
        closeAll({lock});
    }
    return removed;
}

std::unique_ptr<BrowserProcess> BrowserProcess::start(Options options, std::string& failure) {
    static std::once_flag sweep;
    std::call_once(sweep, [] { removeAbandonedRenderFolders(); });

    std::optional<MadeFolder> made = makeRenderFolder();
    if (!made) {
        failure = "no temporary folder for the browser";
        return nullptr;
    }
    std::unique_ptr<BrowserProcess> browser(new BrowserProcess);
    browser->folder_ = made->path;
    browser->ownerLock_ = made->lock;
    browser->cleanupSlot_ = cleanup::hold(0, made->path.c_str());
    const fs::path& folder = browser->folder_;
    std::error_code ec;
    fs::create_directory(folder / "tmp", ec);

    std::vector<std::string> args = {
        options.program.string(),
        "--headless",
        "--remote-debugging-pipe",
        // Every profile, cache, crash and temporary file stays in the render folder.
        "--user-data-dir=" + (folder / "profile").string(),
        "--disk-cache-dir=" + (folder / "cache").string(),
        "--crash-dumps-dir=" + (folder / "crashes").string(),
        "--disable-dev-shm-usage",
        // Closed without the network namespace too: every address goes to a
        // closed proxy, and WebRTC may not send UDP past it.
        "--proxy-server=127.0.0.1:9",
        "--proxy-bypass-list=<-loopback>",
        "--webrtc-ip-handling-policy=disable_non_proxied_udp",
        // The same for the headless shell, which takes only the engine's form.
        "--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-extensions",
        "--disable-sync",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-breakpad",
        "--disable-gpu",
        // Fewer processes to start for a page: the compositor's software
        // drawing and the network service (which reaches nothing) run in the
        // browser's own process.
        "--in-process-gpu",
        "--enable-features=NetworkServiceInProcess2",
        "--mute-audio",
        "--hide-scrollbars",
        // The desktop browser's hinting, which the headless shell does not
        // take by default: a page draws the same in either.
        "--font-render-hinting=slight",
        "--enable-logging=stderr",
        "--v=0",
    };
    // Chromium refuses to run as root with its sandbox (containers and CI run
    // as root, often without user namespaces). Pages reach nothing but their
    // own folder's files and have no network, so it runs unsandboxed there.
    if (::geteuid() == 0) args.push_back("--no-sandbox");
    args.insert(args.end(), options.arguments.begin(), options.arguments.end());
    std::vector<std::string> env = {"HOME=" + folder.string(),
                                    "TMPDIR=" + (folder / "tmp").string(),
                                    "XDG_CONFIG_HOME=" + (folder / "config").string(),
                                    "XDG_CACHE_HOME=" + (folder / "cache").string(),
                                    "DBUS_SESSION_BUS_ADDRESS=disabled:",
                                    "LANG=C.UTF-8"};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int toBrowser[2] = {-1, -1}, fromBrowser[2] = {-1, -1}, report[2] = {-1, -1};
    int log = ::open(browser->log().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (::pipe2(toBrowser, O_CLOEXEC) != 0 || ::pipe2(fromBrowser, O_CLOEXEC) != 0 || ::pipe2(report, O_CLOEXEC) != 0 ||
        log < 0 || nothing < 0) {
        closeAll({toBrowser[0], toBrowser[1], fromBrowser[0], fromBrowser[1], report[0], report[1], log, nothing});
        failure = "cannot prepare the browser's pipes";
        return nullptr;
    }
    const pid_t parent = ::getpid();
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const bool isolate = options.isolateNetwork;
    const char* program = args[0].c_str();
    const char* home = folder.c_str();

    pid_t pid = ::fork();
    if (pid == 0) {
        // Only calls a forked child of a threaded process may make, up to exec.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        // A little below the command's own threads: when both want the
        // processor, the command's painting, which all the rest waits on,
        // goes first.
        ::setpriority(PRIO_PROCESS, 0, ::getpriority(PRIO_PROCESS, 0) + 5);
        char isolated = isolate && isolateNetwork(uid, gid) ? '1' : '0';
        [[maybe_unused]] ssize_t n = ::write(report[1], &isolated, 1);
        // Every descriptor is moved above the ones it goes to first, so
        // that no placement overwrites one still to be placed.
        int in = ::fcntl(toBrowser[0], F_DUPFD_CLOEXEC, 10);
        int out = ::fcntl(fromBrowser[1], F_DUPFD_CLOEXEC, 10);
        int input = ::fcntl(nothing, F_DUPFD_CLOEXEC, 10);
        int output = ::fcntl(log, F_DUPFD_CLOEXEC, 10);
        if (in < 0 || out < 0 || input < 0 || output < 0 || ::dup2(in, 3) < 0 || ::dup2(out, 4) < 0 ||
            ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(output, 2) < 0 || ::chdir(home) != 0)
            ::_exit(127);
        ::execve(program, argv.data(), envp.data());
        ::_exit(127);
    }
    closeAll({toBrowser[0], fromBrowser[1], report[1], log, nothing});
    if (pid < 0) {
        closeAll({toBrowser[1], fromBrowser[0], report[0]});
        failure = "cannot start " + options.program.string();
        return nullptr;
    }
    ::setpgid(pid, pid);
    browser->pid_ = pid;
    cleanup::setGroup(browser->cleanupSlot_, pid);
    char isolated = '0';
    while (::read(report[0], &isolated, 1) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    browser->networkIsolated_ = isolated == '1';
    browser->pipe_ = std::make_unique<DevToolsPipe>(toBrowser[1], fromBrowser[0], std::move(options.events));
    return browser;
}

void BrowserProcess::kill() {
    if (pid_ <= 0 || reaped_) return;
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
}

BrowserProcess::~BrowserProcess() {
    if (pipe_) pipe_->close();
    kill();
    pipe_.reset();
    if (!folder_.empty()) cleanup::removeTree(folder_.c_str());
    closeAll({ownerLock_});
    cleanup::release(cleanupSlot_);
}

}  // namespace render

/*
 * Runs a headless browser with its DevTools protocol over two pipes and talks to one page through
 * NUL-terminated JSON messages. launch spawns the browser in its own process group, attaches to a
 * page in flat mode and enables the Runtime, Log and Page domains. call numbers each command and
 * reads until the answer with that id arrives. Messages without an id are queued in events_, where
 * pageErrors later looks for errors. evaluate and waitFor build on call to run script in the page.
 * buffer_ keeps partly read messages between calls, and the destructor kills the whole process
 * group.
 */
#include "tests/support/DevToolsPipe.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

// A descriptor moved above the ones the browser is given (3 and 4).
int highDescriptor(int fd) {
    // Lowest free descriptor at or above 10, close-on-exec. The original number is closed, so 3
    // and 4 are free for the child's dup2 and no pipe end is overwritten by it.
    int high = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    ::close(fd);
    return high;
}

}  // namespace

std::unique_ptr<DevToolsPipe> DevToolsPipe::launch(const std::filesystem::path& program,
                                                   const std::filesystem::path& profile) {
    int in[2], out[2];  // in: commands to the browser; out: its answers
    // Both pipes are close-on-exec, so the browser gets only the ends that the file actions below
    // place on 3 and 4.
    if (pipe2(in, O_CLOEXEC) != 0) return nullptr;
    if (pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return nullptr;
    }
    // If any move fails, that entry becomes -1, and the dup2 below or a later read or write then
    // fails.
    for (int* fd : {&in[0], &in[1], &out[0], &out[1]}) *fd = highDescriptor(*fd);

    std::vector<std::string> arguments = {program.string(),
                                          "--headless",
                                          "--disable-gpu",
                                          "--no-first-run",
                                          "--no-default-browser-check",
                                          "--disable-background-networking",
                                          "--disable-component-update",
                                          "--disable-sync",
                                          "--disable-extensions",
                                          "--mute-audio",
                                          "--window-size=1100,900",
                                          "--remote-debugging-pipe",
                                          "--user-data-dir=" + profile.string(),
                                          "about:blank"};
    // Added only when running as root.
    if (::geteuid() == 0) arguments.insert(arguments.begin() + 1, "--no-sandbox");
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Standard input and output are /dev/null, and standard error is a copy of output. The command
    // pipe's read end becomes 3 and the answer pipe's write end becomes 4.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawn_file_actions_adddup2(&files, in[0], 3);
    posix_spawn_file_actions_adddup2(&files, out[1], 4);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Process group 0 makes the browser the leader of a new group, so the destructor's kill of
    // -pid_ also reaches its child processes.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    ::close(in[0]);
    ::close(out[1]);
    // The pipe object is made before the spawn result is checked. On failure, returning nullptr
    // destroys it, and its destructor closes both stored ends.
    std::unique_ptr<DevToolsPipe> pipe(new DevToolsPipe);
    pipe->toBrowser_ = in[1];
    pipe->fromBrowser_ = out[0];
    if (spawned != 0) return nullptr;
    pipe->pid_ = pid;

    // The first page the browser opened, attached in flat mode so that its
    // messages carry a session on this one pipe.
    std::optional<json> targets = pipe->call("Target.getTargets", json::object(), true);
    if (!targets) return nullptr;
    std::string page;
    // If several pages exist, the last one listed wins. If none does, a blank page is created
    // instead.
    for (const json& target : (*targets)["targetInfos"])
        if (target.value("type", "") == "page") page = target.value("targetId", "");
    if (page.empty()) {
        std::optional<json> made = pipe->call("Target.createTarget", {{"url", "about:blank"}}, true);
        if (!made) return nullptr;
        page = made->value("targetId", "");
    }
    std::optional<json> attached =
        pipe->call("Target.attachToTarget", {{"targetId", page}, {"flatten", true}}, true);
    if (!attached) return nullptr;
    // This session is added to every later call that is not browser-level.
    pipe->session_ = attached->value("sessionId", "");
    // Each domain is enabled in the page session. Its events then arrive on the pipe and end up in
    // events_.
    for (const char* domain : {"Runtime.enable", "Log.enable", "Page.enable"})
        if (!pipe->call(domain)) return nullptr;
    return pipe;
}

DevToolsPipe::~DevToolsPipe() {
    if (toBrowser_ >= 0) ::close(toBrowser_);
    if (fromBrowser_ >= 0) ::close(fromBrowser_);
    // Only a spawned browser is killed and reaped. The wait is retried while it is interrupted by
    // a signal.
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool DevToolsPipe::send(const json& message) {
    // The protocol separates messages by a NUL byte, which is appended here.
    std::string text = message.dump() + '\0';
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(toBrowser_, text.data() + written, text.size() - written);
        // An interrupted write is retried. A zero or failed write gives up and returns false.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<DevToolsPipe::json> DevToolsPipe::receive(Clock::time_point deadline) {
    for (;;) {
        // Whole messages already buffered are handed out first. Text that does not parse is
        // dropped, and the loop moves on to the next NUL.
        std::size_t end = buffer_.find('\0');
        if (end != std::string::npos) {
            json message = json::parse(buffer_.substr(0, end), nullptr, false);
            buffer_.erase(0, end + 1);
            if (!message.is_discarded()) return message;
            continue;
        }
        // The time left is recomputed on each pass, so all the reads together never wait past the
        // deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd p{fromBrowser_, POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char chunk[65536];
        ssize_t n = ::read(fromBrowser_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // End of file or a read error ends the wait with no message.
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

std::optional<DevToolsPipe::json> DevToolsPipe::call(const std::string& method, const json& params, bool toBrowser,
                                                     std::chrono::milliseconds limit) {
    int id = nextId_++;
    json message{{"id", id}, {"method", method}, {"params", params}};
    // Browser-level commands, such as those used in launch, are sent without the session id.
    if (!toBrowser && !session_.empty()) message["sessionId"] = session_;
    if (!send(message)) return std::nullopt;
    Clock::time_point deadline = Clock::now() + limit;
    while (std::optional<json> answer = receive(deadline)) {
        // A message without an id is an event. It is kept for pageErrors rather than dropped.
        if (!answer->contains("id")) {
            events_.push_back(std::move(*answer));
            continue;
        }
        // Answers to other ids, such as a late reply to an earlier call that timed out, are
        // skipped.
        if ((*answer)["id"] != id) continue;
        // A protocol error is reported the same way as a timeout, as no result.
        if (answer->contains("error")) return std::nullopt;
        return answer->value("result", json::object());
    }
    return std::nullopt;
}

std::optional<DevToolsPipe::json> DevToolsPipe::evaluate(const std::string& expression,
                                                         std::chrono::milliseconds limit) {
    std::optional<json> result = call(
        "Runtime.evaluate", {{"expression", expression}, {"awaitPromise", true}, {"returnByValue", true}}, false, limit);
    if (!result || result->contains("exceptionDetails")) return std::nullopt;
    // An expression that yields no value gives a null json, which is not the same as a failed
    // call.
    return (*result)["result"].value("value", json());
}

bool DevToolsPipe::waitFor(const std::string& condition, std::chrono::milliseconds limit) {
    Clock::time_point deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        // Boolean() turns any truthy result into true. Each try is given up to 10 seconds, and the
        // next try starts after a pause of 100 ms.
        std::optional<json> value = evaluate("Boolean(" + condition + ")", std::chrono::seconds(10));
        if (value && value->is_boolean() && value->get<bool>()) return true;
        ::usleep(100'000);
    }
    return false;
}

// Scans every event gathered so far: console error calls, thrown exceptions and log entries at
// error level, each as one line of text.
std::vector<std::string> DevToolsPipe::pageErrors() const {
    std::vector<std::string> errors;
    for (const json& event : events_) {
        std::string method = event.value("method", "");
        const json& params = event.contains("params") ? event["params"] : json::object();
        if (method == "Runtime.consoleAPICalled" && params.value("type", "") == "error")
            errors.push_back("console: " + params.value("args", json::array()).dump());
        if (method == "Runtime.exceptionThrown")
            errors.push_back("exception: " + params.value("exceptionDetails", json::object()).dump());
        if (method == "Log.entryAdded" && params.contains("entry") && params["entry"].value("level", "") == "error")
            errors.push_back("log: " + params["entry"].value("text", "") + " " + params["entry"].value("url", ""));
    }
    return errors;
}

}  // namespace testing_support

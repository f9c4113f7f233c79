/*
 * Speaks the DevTools protocol over two pipe descriptors. Each command is serialised to JSON,
 * ended by a NUL and written under one lock, while a reader thread started by the constructor
 * splits incoming bytes at NUL bytes and dispatches each message. A message with an integer id is
 * an answer: it is stored, under the shared state lock, for the caller of call that registered
 * that id, which waits on a condition variable. Any other message with a method goes to the event
 * handler on the reader thread. An event descriptor wakes both the reader and blocked writers when
 * close runs, and closed_ is set either by close or when the reader stops.
 */
#include "sim/render/DevToolsPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace render {

namespace {

// Milliseconds to wait in one poll for `deadline`, at most a second, so that
// a far deadline never overflows.
// The text at `key`, or "" when it is missing or not a text.
std::string textAt(const DevToolsPipe::Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Example: with 2500 ms left this gives 1000, so write polls again after a second and re-checks
// closed and the deadline; a deadline already passed gives 0, a poll that returns at once.
int pollSlice(DevToolsPipe::Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - DevToolsPipe::Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000));
}

// A write to a pipe whose reader is gone fails with EPIPE instead of ending
// the process: SIGPIPE is blocked around it and a signal it raised is taken.
class NoPipeSignal {
public:
    NoPipeSignal() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE that was already pending before the write is left alone; the destructor takes
        // one only when it was not pending here and a write reported EPIPE.
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~NoPipeSignal() {
        if (raised_ && !wasPending_) {
            timespec none{};
            // A zero timeout takes the pending SIGPIPE without waiting, retrying only when
            // interrupted; this happens before the old mask is restored, or the signal would be
            // delivered then.
            while (sigtimedwait(&pipe_, nullptr, &none) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    void raised() { raised_ = true; }

private:
    sigset_t pipe_{}, previous_{};
    bool wasPending_ = false;
    bool raised_ = false;
};

}  // namespace

DevToolsPipe::DevToolsPipe(int toBrowser, int fromBrowser, EventHandler handler)
    : toBrowser_(toBrowser), fromBrowser_(fromBrowser), handler_(std::move(handler)) {
    // Non-blocking, so close's write never blocks; the browser's descriptor is made non-blocking
    // too, so a full pipe makes write poll with a deadline instead of hanging.
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ::fcntl(toBrowser_, F_SETFL, ::fcntl(toBrowser_, F_GETFL) | O_NONBLOCK);
    // Without the wake descriptor nothing could end a wait, so the pipe starts closed and post and
    // call refuse at once.
    if (wake_ < 0) closed_ = true;
    reader_ = std::thread([this] { read(); });
}

DevToolsPipe::~DevToolsPipe() {
    // close wakes the reader so the join can return; the descriptors are closed only after the
    // thread has stopped using them.
    close();
    if (reader_.joinable()) reader_.join();
    for (int fd : {toBrowser_, fromBrowser_, wake_})
        if (fd >= 0) ::close(fd);
}

void DevToolsPipe::close() {
    {
        std::lock_guard guard(state_);
        // Set under the lock before notifying, so a caller in call cannot check the flag and then
        // miss the wake-up.
        closed_ = true;
    }
    answered_.notify_all();
    // The eventfd counter is never read back, so it stays readable and every later poll on wake_
    // also returns at once.
    if (wake_ >= 0) {
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
    }
}

bool DevToolsPipe::closed() const {
    std::lock_guard guard(state_);
    return closed_;
}

bool DevToolsPipe::write(const std::string& message, Clock::time_point deadline) {
    std::lock_guard guard(writing_);
    NoPipeSignal quiet;
    std::size_t done = 0;
    while (done < message.size()) {
        // Checked on each pass because close may come while the write is waiting for room.
        if (closed()) return false;
        ssize_t n = ::write(toBrowser_, message.data() + done, message.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        // EINTR retries. EPIPE means the reader is gone, so its signal is marked for the guard to
        // take. Any other error but EAGAIN fails, while EAGAIN or a zero-byte write waits for room
        // below.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EPIPE) quiet.raised();
        if (n < 0 && errno != EAGAIN) return false;
        if (Clock::now() >= deadline) return false;
        // Waits for room in the pipe or for close, at most one slice before the loop re-checks.
        pollfd fds[2] = {{toBrowser_, POLLOUT, 0}, {wake_, POLLIN, 0}};
        ::poll(fds, 2, pollSlice(deadline));
    }
    return true;
}

int DevToolsPipe::post(const std::string& method, const Json& params, const std::string& sessionId,
                       Clock::time_point deadline) {
    // Ids start at 1, so 0 stays free to mean failure.
    int id = 0;
    {
        std::lock_guard guard(state_);
        if (closed_) return 0;
        id = nextId_++;
    }
    Json message = {{"id", id}, {"method", method}, {"params", params}};
    if (!sessionId.empty()) message["sessionId"] = sessionId;
    // Invalid UTF-8 in strings is replaced instead of throwing; the NUL added next ends the
    // message.
    std::string text = message.dump(-1, ' ', false, Json::error_handler_t::replace);
    text.push_back('\0');
    return write(text, deadline) ? id : 0;
}

DevToolsPipe::Answer DevToolsPipe::call(const std::string& method, const Json& params, const std::string& sessionId,
                                        Clock::time_point deadline) {
    int id = 0;
    {
        std::lock_guard guard(state_);
        if (closed_) return {false, {}, "the browser's pipe is closed"};
        id = nextId_++;
        // Registered before writing, so an answer that arrives before the wait starts is kept by
        // dispatch rather than dropped.
        awaited_.insert(id);
    }
    Json message = {{"id", id}, {"method", method}, {"params", params}};
    if (!sessionId.empty()) message["sessionId"] = sessionId;
    std::string text = message.dump(-1, ' ', false, Json::error_handler_t::replace);
    text.push_back('\0');
    bool sent = write(text, deadline);

    std::unique_lock lock(state_);
    // Waits only when the write finished; otherwise it falls through to the messages below.
    if (sent)
        answered_.wait_until(lock, deadline, [&] { return closed_ || answers_.count(id); });
    // Erased under the same lock as the lookup, so an answer arriving later is dropped by dispatch
    // and never left in answers_.
    awaited_.erase(id);
    auto it = answers_.find(id);
    if (it != answers_.end()) {
        Answer answer = std::move(it->second);
        answers_.erase(it);
        return answer;
    }
    if (closed_) return {false, {}, "the browser ended before answering " + method};
    return {false, {}, "the browser did not answer " + method + " in time"};
}

void DevToolsPipe::read() {
    // Bytes after the last NUL stay here for the next read: reading "A", NUL, "B" dispatches "A"
    // and keeps "B".
    std::string pending;
    char buffer[1 << 16];
    while (true) {
        pollfd fds[2] = {{fromBrowser_, POLLIN, 0}, {wake_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // A wake from close ends reading even when browser data is also waiting.
        if (fds[1].revents) break;
        ssize_t n = ::read(fromBrowser_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Zero is end of file: the browser closed its end.
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\0', start)) != std::string::npos; start = end + 1)
            dispatch(pending.substr(start, end - start));
        pending.erase(0, start);
    }
    {
        // Whatever ended the loop, callers still waiting are released with closed_ set.
        std::lock_guard guard(state_);
        closed_ = true;
    }
    answered_.notify_all();
}

void DevToolsPipe::dispatch(const std::string& text) {
    // Parsed without exceptions; anything that is not a JSON object is ignored.
    Json message = Json::parse(text, nullptr, false);
    if (!message.is_object()) return;
    std::string sessionId = textAt(message, "sessionId");
    if (auto id = message.find("id"); id != message.end() && id->is_number_integer()) {
        Answer answer;
        if (auto error = message.find("error"); error != message.end()) {
            // An error without a text message still gets a non-empty error text.
            answer.error = error->is_object() ? textAt(*error, "message") : "";
            if (answer.error.empty()) answer.error = "an error";
        } else {
            answer.ok = true;
            auto result = message.find("result");
            answer.result = result != message.end() ? *result : Json::object();
        }
        {
            std::lock_guard guard(state_);
            int number = id->get<int>();
            // Answers to post, or to a call that has already given up, are not awaited and are
            // dropped.
            if (!awaited_.count(number)) return;
            answers_[number] = std::move(answer);
        }
        answered_.notify_all();
        return;
    }
    auto method = message.find("method");
    if (method == message.end() || !method->is_string() || !handler_) return;
    auto params = message.find("params");
    // The handler runs on the reader thread, so no further message is read until it returns.
    handler_({method->get<std::string>(), params != message.end() ? *params : Json::object(), sessionId});
}

}  // namespace render

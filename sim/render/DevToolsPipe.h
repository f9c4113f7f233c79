// A client of a browser's DevTools protocol over the pipe the browser opens
// with --remote-debugging-pipe: JSON messages, each ended by a NUL byte,
// commands written to the browser's descriptor 3 and answers and events read
// from its descriptor 4. Commands may be sent from any thread. One reader
// thread hands every event to the event handler, in order, and every answer to
// the caller waiting for it; a handler may send commands but must not wait for
// an answer (the answer would arrive on the thread that is waiting).
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace render {

class DevToolsPipe {
public:
    using Json = nlohmann::json;
    using Clock = std::chrono::steady_clock;

    struct Event {
        std::string method;
        Json params;
        std::string sessionId;  // empty: the browser's own target
    };
    using EventHandler = std::function<void(const Event&)>;

    struct Answer {
        bool ok = false;
        Json result;        // the command's result when ok
        std::string error;  // the browser's error message, or why no answer came
    };

    // Takes both descriptors: `toBrowser` is the write end of the pipe the
    // browser reads as descriptor 3, `fromBrowser` the read end of the one it
    // writes as descriptor 4.
    DevToolsPipe(int toBrowser, int fromBrowser, EventHandler handler);
    ~DevToolsPipe();
    DevToolsPipe(const DevToolsPipe&) = delete;
    DevToolsPipe& operator=(const DevToolsPipe&) = delete;

    // Sends a command without waiting for its answer. Returns the command's
    // number, or 0 when the pipe is closed or the write did not finish by
    // `deadline`.
    int post(const std::string& method, const Json& params = Json::object(), const std::string& sessionId = {},
             Clock::time_point deadline = Clock::time_point::max());

    // Sends a command and waits for its answer until `deadline`.
    Answer call(const std::string& method, const Json& params, const std::string& sessionId,
                Clock::time_point deadline);

    // Stops reading and writing: waiting callers return at once, with an error.
    // The browser's end of the pipe is not touched.
    void close();
    // The pipe was closed, or the browser closed its end (it ended).
    bool closed() const;

private:
    bool write(const std::string& message, Clock::time_point deadline);
    void read();
    void dispatch(const std::string& message);

    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    int wake_ = -1;  // an event descriptor that ends every wait on the pipe
    EventHandler handler_;

    std::mutex writing_;
    mutable std::mutex state_;
    std::condition_variable answered_;
    int nextId_ = 1;
    bool closed_ = false;
    std::set<int> awaited_;
    std::map<int, Answer> answers_;
    std::thread reader_;
};

}  // namespace render

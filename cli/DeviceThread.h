// The one thread a served device runs on. The simulated device is not made
// for several threads (its processes keep per-thread caches), so every piece
// of work on it, from any request, is handed to this thread and waited for:
// work runs one piece at a time, in the order it arrived.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace cli::serve {

class DeviceThread {
public:
    DeviceThread();
    // Runs what is queued, then ends the thread.
    ~DeviceThread();
    DeviceThread(const DeviceThread&) = delete;
    DeviceThread& operator=(const DeviceThread&) = delete;

    // Runs `work` on the device thread and returns its result, or rethrows
    // what it threw.
    template <typename Work>
    auto run(Work work) -> decltype(work()) {
        using Result = decltype(work());
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> done = task->get_future();
        post([task] { (*task)(); });
        return done.get();
    }

private:
    void post(std::function<void()> job);
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace cli::serve

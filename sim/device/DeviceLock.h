// The lock on a device folder. Every command that changes a device folder
// holds it from its first read of the folder to its last write, so concurrent
// commands (and a server working on the same folder) take turns instead of
// losing each other's writes. Readers take no lock: every write is atomic, so
// a reader sees each file whole, old or new.
//
// The lock is an advisory flock(2) on the file ".umbrane-lock" at the top of
// the folder, made when missing and never followed through a link. The kernel
// drops it when its holder ends, however it ends (kill -9 included), so a
// holder that died never blocks the folder.
#pragma once

#include <chrono>
#include <filesystem>

namespace sim {

class DeviceLock {
public:
    // The lock file's name inside the device folder.
    static constexpr const char* kFileName = ".umbrane-lock";
    // How long a command waits for another to finish before it gives up.
    static constexpr std::chrono::milliseconds kDefaultWait{60'000};

    DeviceLock() = default;
    DeviceLock(DeviceLock&& other) noexcept;
    DeviceLock& operator=(DeviceLock&& other) noexcept;
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;
    ~DeviceLock();

    // Takes the lock on the folder `root` (which must exist), waiting up to
    // `wait` while another holds it. Returns 0 once held, EWOULDBLOCK when
    // the wait ran out, or the errno of a lock file that cannot be made or
    // opened (a read-only folder, a link or a folder in its place).
    int acquire(const std::filesystem::path& root, std::chrono::milliseconds wait = kDefaultWait);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

}  // namespace sim

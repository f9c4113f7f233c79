/*
 * Takes and drops an exclusive flock on the lock file inside a device folder. The open descriptor
 * in fd_ is the lock itself: a move hands it over and leaves the source at -1, and release() or
 * the destructor unlocks and closes it.
 */
#include "sim/device/DeviceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

namespace sim {

DeviceLock::DeviceLock(DeviceLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DeviceLock& DeviceLock::operator=(DeviceLock&& other) noexcept {
    if (this != &other) {
        // Drops any lock this object already held before it takes over the other's.
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DeviceLock::~DeviceLock() { release(); }

void DeviceLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(std::exchange(fd_, -1));
}

int DeviceLock::acquire(const std::filesystem::path& root, std::chrono::milliseconds wait) {
    release();
    int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return errno;
    // Never through a link, and never blocking on a FIFO planted in its place.
    int fd = ::openat(folder, kFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // flock needs no write access, so a lock file that already exists can still be locked through
    // a read-only descriptor.
    if (fd < 0 && (errno == EROFS || errno == EACCES))
        fd = ::openat(folder, kFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    ::close(folder);
    if (error) return error;
    struct stat st {};
    // A folder opened read-only at that name would pass the open, so anything other than a regular
    // file is refused with EINVAL.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return EINVAL;
    }
    // Polled rather than blocked on, so that the wait has an end.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(2);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return 0;
        }
        // An interrupted attempt is retried like a busy lock.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error = errno;
            ::close(fd);
            return error;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return EWOULDBLOCK;
        }
        std::this_thread::sleep_for(pause);
        // Backoff doubles from 2 ms through 4, 8, 16 and 32, then stays at 50 ms a try until the
        // deadline.
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

}  // namespace sim

/*
 * Gives the device access to files beneath its root folder, resolving every path so that neither
 * ".." nor a symbolic link leads outside it. Each path is first reduced lexically by
 * deviceComponents and then opened relative to the root descriptor. Where the kernel offers it,
 * openat2 with RESOLVE_IN_ROOT does the resolution; otherwise walkBeneath does it one component at
 * a time, and that choice is shared by every DeviceFiles in the program. Reads are bounded by a
 * size limit, writes go through an exclusive temporary file that is synced and renamed over the
 * name, and a read-only instance refuses every change with EROFS.
 */
#include "sim/device/DeviceFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <deque>
#include <iostream>
#include <utility>

namespace sim {

namespace {

// Shared by all instances, and cleared for good the first time openat2 reports ENOSYS.
std::atomic<bool> kernelResolution{true};
// Makes temporary names unique within the process; the pid in the name keeps them apart across
// processes.
std::atomic<unsigned> tempCounter{0};

constexpr int kMaxLinks = 40;  // as the kernel allows in one resolution

// Closes a descriptor when it goes.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Moving leaves the source at -1, so only one owner closes the descriptor.
    Fd(Fd&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        reset(std::exchange(o.fd, -1));
        return *this;
    }
    ~Fd() { reset(); }
    void reset(int f = -1) {
        if (fd >= 0) ::close(fd);
        fd = f;
    }
    // Gives up ownership without closing, for handing the descriptor to something that closes it
    // itself.
    int release() { return std::exchange(fd, -1); }
    explicit operator bool() const { return fd >= 0; }
};

std::string joined(const std::vector<std::string>& parts, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += (i ? "/" : "") + parts[i];
    // No components give ".", which opens the root itself.
    return out.empty() ? "." : out;
}

// Empty components are skipped, so "a//b/" yields a and b. With atFront the parts go before
// whatever is already queued, in their own order.
void split(std::string_view text, std::deque<std::string>& into, bool atFront) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t slash = text.find('/', start);
        if (slash == std::string_view::npos) slash = text.size();
        if (slash > start) parts.emplace_back(text.substr(start, slash - start));
        start = slash + 1;
    }
    if (atFront) into.insert(into.begin(), parts.begin(), parts.end());
    else into.insert(into.end(), parts.begin(), parts.end());
}

// One component at a time from the root: links are read and their targets
// walked in turn, ".." never climbs above the root, and every step opens with
// O_NOFOLLOW, so a link swapped in meanwhile fails rather than escapes.
int walkBeneath(int rootFd, const std::string& relative, int flags, mode_t mode) {
    std::deque<std::string> queue;
    split(relative, queue, false);
    std::vector<Fd> stack;
    // The bottom entry of the stack is the root; ".." pops entries but never this one.
    stack.emplace_back(::openat(rootFd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!stack.back()) return -1;
    int links = 0;
    // The last component is followed unless the caller asked for O_NOFOLLOW or for an exclusive
    // create, matching open, which follows no final link under O_CREAT with O_EXCL.
    const bool followLast = !(flags & O_NOFOLLOW) && !((flags & O_CREAT) && (flags & O_EXCL));
    while (!queue.empty()) {
        std::string name = std::move(queue.front());
        queue.pop_front();
        const bool last = queue.empty();
        if (name == ".") {
            // A trailing "." opens the current directory with the caller's flags.
            if (last) return ::openat(stack.back().fd, ".", flags | O_CLOEXEC, mode);
            continue;
        }
        if (name == "..") {
            if (stack.size() > 1) stack.pop_back();
            if (last) return ::openat(stack.back().fd, ".", flags | O_CLOEXEC, mode);
            continue;
        }
        struct stat st {};
        // If fstatat fails, the name is treated as a plain entry, and the open below reports the
        // error.
        bool isLink = ::fstatat(stack.back().fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
        if (isLink && (!last || followLast)) {
            // More than 40 links in one path fail with ELOOP, which also ends link cycles.
            if (++links > kMaxLinks) {
                errno = ELOOP;
                return -1;
            }
            std::string target(PATH_MAX, '\0');
            ssize_t n = ::readlinkat(stack.back().fd, name.c_str(), target.data(), target.size());
            if (n < 0) return -1;
            target.resize(static_cast<std::size_t>(n));
            // An absolute target restarts from the device root, not from the host's root.
            if (!target.empty() && target.front() == '/') stack.resize(1);
            std::size_t before = queue.size();
            // The target's components are resolved before the rest of the path: for "a/l/b" with l
            // pointing to "x/y", the queue becomes x, y, b.
            split(target, queue, true);
            // A target with no components, such as "/", adds nothing, so the directory already
            // reached is what the path names.
            if (queue.size() == before && last) return ::openat(stack.back().fd, ".", flags | O_CLOEXEC, mode);
            continue;
        }
        // O_NOFOLLOW here makes a link swapped in after the fstatat check fail instead of being
        // followed.
        if (last) return ::openat(stack.back().fd, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
        // Each intermediate component must be a directory, held as an O_PATH descriptor for the
        // next step.
        Fd next(::openat(stack.back().fd, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next) return -1;
        stack.push_back(std::move(next));
    }
    // Only a path with no components at all gets here, and it opens the root itself.
    return ::openat(stack.back().fd, ".", flags | O_CLOEXEC, mode);
}

int openBeneath(int rootFd, const std::string& relative, int flags, mode_t mode) {
    if (kernelResolution.load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
        how.mode = (flags & O_CREAT) ? mode : 0;
        // RESOLVE_IN_ROOT treats the root descriptor as "/" for ".." and for absolute links, and
        // RESOLVE_NO_MAGICLINKS refuses magic links such as those under /proc.
        how.resolve = RESOLVE_IN_ROOT | RESOLVE_NO_MAGICLINKS;
        // EAGAIN means a concurrent rename disturbed the resolution, so up to eight tries are
        // made.
        for (int attempt = 0; attempt < 8; ++attempt) {
            long fd = ::syscall(SYS_openat2, rootFd, relative.c_str(), &how, sizeof how);
            if (fd >= 0) return static_cast<int>(fd);
            if (errno != EAGAIN) break;  // a rename raced the resolution
        }
        // Any failure other than a missing system call is the real result; ENOSYS switches every
        // later open to the user-space walk.
        if (errno != ENOSYS) return -1;
        kernelResolution = false;
    }
    return walkBeneath(rootFd, relative, flags, mode);
}

bool writeAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write counts as failure so the loop cannot spin; callers fall back to EIO
        // when errno is zero.
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// "NAME.tmp.PID.N" of a process that no longer runs.
bool staleTemporary(std::string_view entry, std::string_view name) {
    std::string prefix = std::string(name) + ".tmp.";
    if (entry.substr(0, prefix.size()) != prefix) return false;
    std::string_view rest = entry.substr(prefix.size());
    int pid = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    // Example: for the name "prefs", the entry "prefs.tmp.4242.7" gives pid 4242. A missing pid, a
    // pid not followed by a dot, or a pid that is not positive is rejected.
    if (ec != std::errc() || end == rest.data() || *end != '.' || pid <= 0) return false;
    // Temporaries of this process are never treated as stale.
    if (pid == ::getpid()) return false;
    // Only ESRCH, meaning no such process, marks the file stale; a process that exists but cannot
    // be signalled keeps its files.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

void removeStaleTemporaries(int folderFd, std::string_view name) {
    int listing = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    // On success fdopendir takes over the descriptor, and closedir closes it.
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    std::vector<std::string> stale;
    while (dirent* e = ::readdir(dir))
        if (staleTemporary(e->d_name, name)) stale.emplace_back(e->d_name);
    ::closedir(dir);
    // Names are gathered first and unlinked after the listing is closed, so the directory is not
    // changed while it is being read.
    for (const auto& entry : stale) ::unlinkat(folderFd, entry.c_str(), 0);
}

}  // namespace

// ".." past the top is dropped rather than kept: "/a/../../b" gives just b.
std::vector<std::string> deviceComponents(std::string_view path) {
    std::deque<std::string> parts;
    split(path, parts, false);
    std::vector<std::string> out;
    for (auto& p : parts) {
        if (p == ".") continue;
        if (p == "..") {
            if (!out.empty()) out.pop_back();
            continue;
        }
        out.push_back(std::move(p));
    }
    return out;
}

void DeviceFiles::useKernelResolution(bool on) { kernelResolution = on; }

DeviceFiles::DeviceFiles(const std::filesystem::path& root) : root_(root) {
    rootFd_ = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // A root that cannot be opened makes construction throw, so every instance holds a valid root
    // descriptor.
    if (rootFd_ < 0)
        throw std::filesystem::filesystem_error("cannot open the device folder", root,
                                                std::error_code(errno, std::generic_category()));
}

DeviceFiles::~DeviceFiles() {
    if (rootFd_ >= 0) ::close(rootFd_);
}

int DeviceFiles::open(std::string_view path, int flags, mode_t mode) const {
    // On a read-only instance, any write access and any create or truncate flag is refused before
    // the path is looked at.
    if (readOnly_ && ((flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)))) {
        errno = EROFS;
        return -1;
    }
    std::vector<std::string> parts = deviceComponents(path);
    // The reduced path is rooted at the device root whether or not it began with a slash.
    return openBeneath(rootFd_, joined(parts, parts.size()), flags, mode);
}

FileContents DeviceFiles::read(std::string_view path, std::uint64_t limit) const {
    return readFile(path, limit, false);
}

FileContents DeviceFiles::readHead(std::string_view path, std::size_t count) const {
    return readFile(path, count, true);
}

FileContents DeviceFiles::readFile(std::string_view path, std::uint64_t limit, bool head) const {
    FileContents out;
    // Non-blocking, so that a FIFO in a file's place never holds the open.
    Fd fd(open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (!fd) {
        out.error = errno;
        // ENOENT, ENOTDIR and ELOOP all count as missing, the last covering a link loop; every
        // other error is a failure.
        out.status = errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? ReadStatus::Missing : ReadStatus::Failed;
        return out;
    }
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0) {
        out.error = errno;
        out.status = ReadStatus::Failed;
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.status = ReadStatus::NotRegular;
        return out;
    }
    // A whole read rejects a file over the limit before reading anything; a head read takes the
    // file's first bytes instead.
    if (static_cast<std::uint64_t>(st.st_size) > limit && !head) {
        out.status = ReadStatus::TooLarge;
        return out;
    }
    // The buffer starts at the stat size, capped at the limit.
    out.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(st.st_size, limit)));
    std::size_t have = 0;
    for (;;) {
        if (have == out.bytes.size()) {
            // A head read stops once it holds the limit.
            if (head && have >= limit) break;
            // The file grew since fstat: read on, within the limit.
            if (out.bytes.size() > limit) {
                out.bytes.clear();
                out.status = ReadStatus::TooLarge;
                return out;
            }
            out.bytes.resize(out.bytes.size() + 4096);
        }
        ssize_t n = ::read(fd.fd, out.bytes.data() + have, out.bytes.size() - have);
        // Interrupted reads are retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = errno;
            out.bytes.clear();
            out.status = ReadStatus::Failed;
            return out;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    out.bytes.resize(head ? std::min<std::size_t>(have, limit) : have);
    // Example: with a limit of 10 and a stat size of 8, the buffer grows by 4096 after the first 8
    // bytes. If the file is now 20 bytes long, reading ends with 20 bytes, which is above 10, so
    // the result is TooLarge with no bytes.
    out.status = out.bytes.size() > limit ? ReadStatus::TooLarge : ReadStatus::Ok;
    // Any result other than Ok carries no bytes.
    if (out.status != ReadStatus::Ok) out.bytes.clear();
    return out;
}

std::optional<struct stat> DeviceFiles::status(std::string_view path) const {
    // A link as the final component is followed, so the status describes its target beneath the
    // root.
    Fd fd(open(path, O_PATH));
    struct stat st {};
    // Any failure, including a missing file, gives no value.
    if (!fd || ::fstat(fd.fd, &st) != 0) return std::nullopt;
    return st;
}

bool DeviceFiles::isFolder(std::string_view path) const {
    auto st = status(path);
    return st && S_ISDIR(st->st_mode);
}

bool DeviceFiles::isRegularFile(std::string_view path) const {
    auto st = status(path);
    return st && S_ISREG(st->st_mode);
}

int DeviceFiles::makeFolders(std::string_view path) const {
    // Returns an errno value, with 0 for success, rather than setting errno.
    if (readOnly_) return EROFS;
    std::vector<std::string> parts = deviceComponents(path);
    Fd parent(openBeneath(rootFd_, ".", O_PATH | O_DIRECTORY, 0));
    if (!parent) return errno;
    // Each prefix is resolved from the root again, so a link on the way is followed beneath the
    // root: for "/var/mobile" the steps are var, then var/mobile.
    for (std::size_t i = 1; i <= parts.size(); ++i) {
        std::string prefix = joined(parts, i);
        Fd next(openBeneath(rootFd_, prefix, O_PATH | O_DIRECTORY, 0));
        if (!next && errno == ENOENT) {
            // EEXIST is accepted because another writer may create the folder between the failed
            // open and mkdirat; the prefix is then opened again.
            if (::mkdirat(parent.fd, parts[i - 1].c_str(), 0755) != 0 && errno != EEXIST) return errno;
            next = Fd(openBeneath(rootFd_, prefix, O_PATH | O_DIRECTORY, 0));
        }
        if (!next) return errno;
        parent = std::move(next);
    }
    return 0;
}

int DeviceFiles::list(std::string_view path, std::vector<std::string>& names) const {
    names.clear();
    Fd fd(open(path, O_RDONLY | O_DIRECTORY));
    if (!fd) return errno;
    DIR* dir = ::fdopendir(fd.fd);
    if (!dir) return errno;
    // fdopendir now owns the descriptor, and releasing it stops Fd from closing it a second time.
    fd.release();
    // errno is cleared before each readdir because a null result with errno still zero marks the
    // end of the folder rather than an error.
    errno = 0;
    while (dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
        errno = 0;
    }
    int error = errno;
    ::closedir(dir);
    return error;
}

namespace {

// The folder holding a device path's last component, and that component.
struct Placed {
    Fd folder;
    std::string name;
    int error = 0;
};

Placed place(const DeviceFiles& files, std::string_view path, bool makeFolders) {
    Placed out;
    std::vector<std::string> parts = deviceComponents(path);
    if (parts.empty()) {
        out.error = EINVAL;  // the root itself
        return out;
    }
    out.name = parts.back();
    std::string folder = "/";
    // For a single component the folder becomes "/.", which is the root.
    folder += joined(parts, parts.size() - 1);
    if (makeFolders) {
        if (int e = files.makeFolders(folder)) {
            out.error = e;
            return out;
        }
    }
    // The folder is resolved beneath the root like any other path; only the last name is then
    // acted on, through the *at calls.
    out.folder = Fd(files.open(folder, O_PATH | O_DIRECTORY));
    if (!out.folder) out.error = errno;
    return out;
}

}  // namespace

int DeviceFiles::write(std::string_view path, std::string_view bytes) const {
    if (readOnly_) return EROFS;
    Placed at = place(*this, path, true);
    if (at.error) return at.error;
    // Leftover temporaries for this name from processes that no longer run are removed before a
    // new one is made.
    removeStaleTemporaries(at.folder.fd, at.name);
    // Exclusive: an entry already holding the name (a link planted there, say)
    // is never written through; another name is taken instead.
    std::string temp;
    Fd fd;
    for (int attempt = 0; attempt < 64 && !fd; ++attempt) {
        temp = at.name + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(tempCounter.fetch_add(1));
        // On EEXIST the next counter value is tried, up to 64 names.
        fd = Fd(::openat(at.folder.fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        // Any error other than EEXIST ends the write at once.
        if (!fd && errno != EEXIST) return errno;
    }
    if (!fd) return EEXIST;
    int error = 0;
    // The file is synced before the rename, so the name only ever points at a file whose bytes are
    // on disk.
    if (!writeAll(fd.fd, bytes) || ::fsync(fd.fd) != 0) error = errno ? errno : EIO;
    if (::close(fd.release()) != 0 && !error) error = errno;
    // renameat replaces the name in one step, so readers see either the old contents or all of the
    // new. A link at the name is replaced rather than written through.
    if (!error && ::renameat(at.folder.fd, temp.c_str(), at.folder.fd, at.name.c_str()) != 0) error = errno;
    // Any failure removes the temporary and leaves the existing file untouched.
    if (error) ::unlinkat(at.folder.fd, temp.c_str(), 0);
    return error;
}

int DeviceFiles::remove(std::string_view path) const {
    if (readOnly_) return EROFS;
    Placed at = place(*this, path, false);
    if (at.error) return at.error;
    if (::unlinkat(at.folder.fd, at.name.c_str(), 0) == 0) return 0;
    if (errno != EISDIR) return errno;
    // A folder is removed only when it is empty, as rmdir requires.
    return ::unlinkat(at.folder.fd, at.name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

int DeviceFiles::rename(std::string_view from, std::string_view to) const {
    if (readOnly_) return EROFS;
    // Neither side creates folders, so a missing parent gives its open error.
    Placed a = place(*this, from, false);
    if (a.error) return a.error;
    Placed b = place(*this, to, false);
    if (b.error) return b.error;
    return ::renameat(a.folder.fd, a.name.c_str(), b.folder.fd, b.name.c_str()) == 0 ? 0 : errno;
}

int DeviceFiles::copy(std::string_view from, std::string_view to) const {
    if (readOnly_) return EROFS;
    FileContents source = read(from);
    // A failed read passes its errno on; an oversized source gives EFBIG, and a missing or
    // non-regular one gives ENOENT.
    if (source.status == ReadStatus::Failed) return source.error;
    if (source.status == ReadStatus::TooLarge) return EFBIG;
    if (source.status != ReadStatus::Ok) return ENOENT;
    Placed at = place(*this, to, false);
    if (at.error) return at.error;
    // The destination must not already exist, and no link at that name is followed.
    Fd fd(::openat(at.folder.fd, at.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd) return errno;
    // Unlike write, the copy is written in place, with no temporary and no fsync, and a copy that
    // fails is deleted.
    int error = writeAll(fd.fd, source.bytes) ? 0 : (errno ? errno : EIO);
    if (::close(fd.release()) != 0 && !error) error = errno;
    if (error) ::unlinkat(at.folder.fd, at.name.c_str(), 0);
    return error;
}

void DeviceFiles::notice(const std::string& message) const {
    // Without a handler, notices go to standard error.
    if (notice_) notice_(message);
    else std::cerr << message << "\n";
}

void DeviceFiles::noteFailedWrite(std::string_view path, int error) const {
    // The error number is recorded as its strerror text.
    noteFailedWrite(path, std::strerror(error));
}

void DeviceFiles::noteFailedWrite(std::string_view path, const std::string& reason) const {
    // Kept as "path: reason" in the list of failed writes, without printing anything.
    failedWrites_.push_back(std::string(path) + ": " + reason);
}

}  // namespace sim

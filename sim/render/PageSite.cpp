/*
 * Serves a page's files either from an in-memory map or from a folder open at a descriptor, behind
 * a path check that splits each request into components. For a folder, each request walks the
 * components one openat at a time from a duplicate of the root, refusing links, and opens only
 * regular files, reading them in pieces up to a byte limit. A miss with an import folder is
 * retried under a mutex, then the file is copied over through a temporary file that is renamed
 * into place, and the same bytes serve as the answer.
 */
#include "sim/render/PageSite.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace render {

namespace {

constexpr std::size_t kMaxDepth = 32;

// Owns one descriptor and closes it when replaced or destroyed; declaring the move operations
// removes copying, so no descriptor is closed twice.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~Descriptor() { reset(); }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

class FilesInMemory : public PageSite {
public:
    explicit FilesInMemory(std::vector<std::pair<std::string, std::string>> files) {
        for (auto& [name, bytes] : files) files_[name] = std::move(bytes);
    }
    Answer fetch(const std::string& path, std::uint64_t limit) const override {
        std::vector<std::string> components;
        if (!splitSitePath(path, components)) return {Status::Refused, {}};
        // The path is only checked by splitting; the lookup uses it as given, so keys match byte
        // for byte.
        auto it = files_.find(path);
        if (it == files_.end()) return {Status::Missing, {}};
        if (it->second.size() > limit) return {Status::TooLarge, {}};
        return {Status::Ok, it->second};
    }

private:
    std::map<std::string, std::string> files_;
};

// The folder holding the last component, walked from `root` without
// following a link; with `make`, missing folders are made on the way.
Descriptor folderOf(int root, const std::vector<std::string>& components, bool make) {
    // Duplicated so the walk can replace `at` at each step without closing the site's own
    // descriptor; with a single component, this duplicate is the folder returned.
    Descriptor at(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    for (std::size_t i = 0; at && i + 1 < components.size(); ++i) {
        const char* name = components[i].c_str();
        int next = ::openat(at.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Only a missing folder is made; a link or a file with that name fails to open as a folder
        // and ends the walk with an invalid descriptor, with errno saying why.
        if (next < 0 && errno == ENOENT && make && ::mkdirat(at.get(), name, 0755) == 0)
            next = ::openat(at.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        at = Descriptor(next);
    }
    return at;
}

// A regular file in `folder`, opened for reading without following a link
// and without waiting on a FIFO; `status` says why there is none.
Descriptor openRegular(int folder, const std::string& name, PageSite::Status& status) {
    struct stat st {};
    // AT_SYMLINK_NOFOLLOW reports a link as itself, so the regular-file check below refuses it.
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        status = errno == ENOENT ? PageSite::Status::Missing : PageSite::Status::Refused;
        return Descriptor();
    }
    if (!S_ISREG(st.st_mode)) {
        status = PageSite::Status::Refused;
        return Descriptor();
    }
    // O_NONBLOCK keeps the open from waiting if the name became a FIFO after the check; the second
    // fstat confirms that what was opened is still a regular file.
    Descriptor fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        status = PageSite::Status::Refused;
        return Descriptor();
    }
    status = PageSite::Status::Ok;
    return fd;
}

// Reads the file whole while it holds at most `limit` bytes, handing each
// piece to `sink` as it comes; false when it passes the limit or a read fails.
template <typename Sink>
bool stream(int fd, std::uint64_t limit, PageSite::Status& status, Sink&& sink) {
    char buffer[1 << 16];
    std::uint64_t total = 0;
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            status = PageSite::Status::Refused;
            return false;
        }
        if (n == 0) return true;
        total += static_cast<std::uint64_t>(n);
        // The limit is checked before the piece reaches sink, so no byte past it is kept: with
        // limit 100, a 150-byte file read in one piece gives TooLarge and hands nothing over.
        if (total > limit) {
            status = PageSite::Status::TooLarge;
            return false;
        }
        if (!sink(buffer, static_cast<std::size_t>(n))) {
            status = PageSite::Status::Refused;
            return false;
        }
    }
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write counts as failure, so the loop cannot spin.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

class FilesInFolder : public PageSite {
public:
    FilesInFolder(int folder, int importFrom) : folder_(folder), importFrom_(importFrom) {}

    Answer fetch(const std::string& path, std::uint64_t limit) const override {
        std::vector<std::string> components;
        if (!splitSitePath(path, components)) return {Status::Refused, {}};
        // A site built with -1 has no files.
        if (!folder_) return {Status::Missing, {}};
        Answer answer = read(components, limit);
        // Anything but a miss, or a miss with no import folder, is final.
        if (answer.status != Status::Missing || !importFrom_) return answer;
        std::lock_guard guard(importing_);
        answer = read(components, limit);  // another request may have copied it meanwhile
        if (answer.status != Status::Missing) return answer;
        return import(components, limit);
    }

private:
    Answer read(const std::vector<std::string>& components, std::uint64_t limit) const {
        Answer answer;
        Descriptor folder = folderOf(folder_.get(), components, false);
        // folderOf leaves errno from the failing openat, so a missing folder is a miss and
        // anything else, a link among them, is refused.
        if (!folder) return {errno == ENOENT ? Status::Missing : Status::Refused, {}};
        Descriptor file = openRegular(folder.get(), components.back(), answer.status);
        if (!file) return answer;
        if (!stream(file.get(), limit, answer.status, [&](const char* data, std::size_t n) {
                answer.bytes.append(data, n);
                return true;
            }))
            answer.bytes.clear();
        return answer;
    }

    // Copies the file from the import folder into the site's folder through a
    // temporary file, renamed into place only when whole and within the limit.
    Answer import(const std::vector<std::string>& components, std::uint64_t limit) const {
        Answer answer;
        Descriptor from = folderOf(importFrom_.get(), components, false);
        if (!from) return {errno == ENOENT ? Status::Missing : Status::Refused, {}};
        Descriptor source = openRegular(from.get(), components.back(), answer.status);
        if (!source) return answer;
        // Missing folders on the way are made, so the site's folder mirrors the import folder's
        // path.
        Descriptor to = folderOf(folder_.get(), components, true);
        if (!to) return {Status::Refused, {}};
        // The process id keeps copies made by two processes apart, the importing_ lock keeps
        // copies within one process apart, and O_EXCL refuses a leftover file of that name.
        std::string temporary = ".import-" + std::to_string(::getpid()) + "-" + components.back();
        Descriptor copy(::openat(to.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!copy) return {Status::Refused, {}};
        bool whole = stream(source.get(), limit, answer.status, [&](const char* data, std::size_t n) {
            answer.bytes.append(data, n);
            return writeAll(copy.get(), data, n);
        });
        // RENAME_NOREPLACE never overwrites a file that appeared under the final name meanwhile;
        // the rename fails instead.
        if (whole && ::renameat2(to.get(), temporary.c_str(), to.get(), components.back().c_str(), RENAME_NOREPLACE) == 0)
            return answer;
        ::unlinkat(to.get(), temporary.c_str(), 0);
        // A whole copy that could not be renamed is refused; an unfinished one keeps the status
        // stream gave, such as TooLarge.
        if (whole) answer.status = Status::Refused;
        answer.bytes.clear();
        return answer;
    }

    Descriptor folder_;
    Descriptor importFrom_;
    mutable std::mutex importing_;
};

}  // namespace

// Example: "css/site.css" gives "css" and "site.css"; "a//b", "a/", "/a" and "" each hold an empty
// component and are refused.
bool splitSitePath(const std::string& path, std::vector<std::string>& components) {
    components.clear();
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string::npos ||
            part.find('\\') != std::string::npos)
            return false;
        components.push_back(std::move(part));
        // A 33rd component fails, so at most 32 levels are ever walked.
        if (components.size() > kMaxDepth) return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

std::shared_ptr<const PageSite> siteOfFiles(std::vector<std::pair<std::string, std::string>> files) {
    return std::make_shared<FilesInMemory>(std::move(files));
}

// Both descriptors are taken: the site closes them when it is destroyed.
std::shared_ptr<const PageSite> siteInFolder(int folder, int importFrom) {
    return std::make_shared<FilesInFolder>(folder, importFrom);
}

}  // namespace render

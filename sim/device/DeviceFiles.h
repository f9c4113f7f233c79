// The files of a device folder, reached only beneath it. Every device path
// resolves as if the folder were the root of the file system, symbolic links
// included: ".." stops at the folder, and a link's absolute target means the
// device's own root. Every open, creation, rename, listing and removal of a
// device file goes through here, so nothing a device holds can make a command
// read or write outside its folder.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Files beyond this size are not read: they count as unreadable.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{16} << 20;

enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

struct FileContents {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    int error = 0;  // errno for Failed
};

class DeviceFiles {
public:
    // `root` must exist; throws std::filesystem::filesystem_error otherwise.
    explicit DeviceFiles(const std::filesystem::path& root);
    DeviceFiles(const DeviceFiles&) = delete;
    DeviceFiles& operator=(const DeviceFiles&) = delete;
    ~DeviceFiles();

    const std::filesystem::path& root() const { return root_; }

    // A descriptor for the device path, or -1 with errno set. Links are
    // followed beneath the root unless `flags` holds O_NOFOLLOW.
    int open(std::string_view path, int flags, mode_t mode = 0) const;

    // Regular files only: a FIFO, socket or device counts as NotRegular and is
    // never opened for reading. Files beyond `limit` bytes are TooLarge.
    FileContents read(std::string_view path, std::uint64_t limit = kMaxFileBytes) const;
    // The first `count` bytes (fewer when the file is shorter) of a regular file of any size.
    FileContents readHead(std::string_view path, std::size_t count) const;
    std::optional<struct stat> status(std::string_view path) const;
    bool isFolder(std::string_view path) const;
    bool isRegularFile(std::string_view path) const;

    // Each returns 0 or an errno value.
    int makeFolders(std::string_view path) const;
    int list(std::string_view path, std::vector<std::string>& names) const;
    // Atomic: the bytes go to a temporary file in the same folder, created
    // exclusively and never through a link, flushed, then renamed over `path`
    // (missing folders are made). Temporary files left by writers that died
    // are removed on the way. On failure the old file is untouched.
    int write(std::string_view path, std::string_view bytes) const;
    // A file or an empty folder; a link itself, never its target.
    int remove(std::string_view path) const;
    int rename(std::string_view from, std::string_view to) const;
    // Fails with EEXIST when `to` exists (a link there included).
    int copy(std::string_view from, std::string_view to) const;

    // Messages for the person running the program (a file moved aside, say);
    // standard error unless a handler is set.
    void setNoticeHandler(std::function<void(const std::string&)> handler) { notice_ = std::move(handler); }
    void notice(const std::string& message) const;

    // Writes that failed, as "DEVICE-PATH: reason", for a command to report.
    const std::vector<std::string>& failedWrites() const { return failedWrites_; }
    void noteFailedWrite(std::string_view path, int error) const;
    void noteFailedWrite(std::string_view path, const std::string& reason) const;

    // A device opened only to be looked at: every creation, write, rename and
    // removal fails with EROFS and leaves the folder as it is.
    void setReadOnly(bool on) { readOnly_ = on; }
    bool readOnly() const { return readOnly_; }

    // Resolution by the kernel (openat2) where it has it; off, every path is
    // walked one component at a time (what older kernels get).
    static void useKernelResolution(bool on);

private:
    FileContents readFile(std::string_view path, std::uint64_t limit, bool head) const;

    std::filesystem::path root_;
    int rootFd_ = -1;
    bool readOnly_ = false;
    std::function<void(const std::string&)> notice_;
    mutable std::vector<std::string> failedWrites_;
};

// The components of a device path after "." and ".." are applied as text
// (".." stops at the root).
std::vector<std::string> deviceComponents(std::string_view path);

}  // namespace sim

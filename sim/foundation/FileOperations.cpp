#include "sim/foundation/FileOperations.h"

#include <sys/stat.h>
#include <atomic>
#include <time.h>
#include <cerrno>

// One count for every device of the program: a change anywhere only sends
// readers back to their stamps, which then decide. Readers see it through the
// host contract's fileChangeCount.
std::atomic<std::uint64_t> host::detail::fileChanges{0};

namespace sim {

namespace {

std::int64_t nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

std::string quoted(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    if (name.empty()) name = path.parent_path().filename().string();
    return "\u201c" + name + "\u201d";
}

host::FileResult failure(std::string message) { return {false, std::move(message)}; }

}  // namespace

std::uint64_t fileChangeCount() { return host::detail::fileChanges.load(std::memory_order_acquire); }
void noteFileChange() { host::detail::fileChanges.fetch_add(1, std::memory_order_acq_rel); }

std::optional<host::FileStamp> fileStamp(const char* path) {
    struct stat st {};
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    host::FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modifiedNanoseconds = nanoseconds(st.st_mtim);
    stamp.changedNanoseconds = nanoseconds(st.st_ctim);
    // Every change sets the change time from the clock, so once that time lies
    // far enough back, any later change yields a later one.
    stamp.settled = nanoseconds(now) - stamp.changedNanoseconds > static_cast<std::int64_t>(kStampSettleSeconds * 1e9);
    return stamp;
}

host::FileResult listDirectory(const std::filesystem::path& path, std::vector<std::string>& names) {
    names.clear();
    std::error_code ec;
    std::filesystem::directory_iterator it(path, ec);
    if (ec == std::errc::no_such_file_or_directory)
        return failure("The folder " + quoted(path) + " doesn\u2019t exist.");
    if (ec == std::errc::not_a_directory)
        return failure("The file " + quoted(path) + " couldn\u2019t be opened because it isn\u2019t a folder.");
    if (ec == std::errc::permission_denied)
        return failure("The folder " + quoted(path) +
                       " couldn\u2019t be opened because you don\u2019t have permission to see its contents.");
    if (ec) return failure("The folder " + quoted(path) + " couldn\u2019t be opened.");
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        names.push_back(it->path().filename().string());
    }
    if (ec) return failure("The folder " + quoted(path) + " couldn\u2019t be opened.");
    return {};
}

host::FileResult copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(from, ec))
        return failure("The file " + quoted(from) + " couldn\u2019t be opened because there is no such file.");
    std::string what = quoted(from) + " couldn\u2019t be copied to " + quoted(to.parent_path());
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec)))
        return failure(what + " because an item with the same name already exists.");
    if (!std::filesystem::is_directory(to.parent_path(), ec))
        return failure(what + " because the folder doesn\u2019t exist.");
    bool copied = std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, ec);
    noteFileChange();
    if (copied) return {};
    if (ec == std::errc::file_exists) return failure(what + " because an item with the same name already exists.");
    if (ec == std::errc::permission_denied || ec == std::errc::read_only_file_system)
        return failure(what + " because you don\u2019t have permission to access " + quoted(to.parent_path()) + ".");
    return failure(what + ".");
}

}  // namespace sim

/*
 * Provides the file helpers behind the Foundation classes. There is a program-wide change counter,
 * and there are stamps that identify a regular file's current version. Folder listing and copying
 * turn errno results into Foundation-style messages that name the item in curly quotes. A reader
 * compares a stamp it kept with a fresh one. A stamp is settled when its change time is old enough
 * that any later change would give a later time. copyFile bumps the counter on every attempt that
 * reaches the copy, whatever the result.
 */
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

// Converts to nanoseconds in 64 bits; for example, {2 s, 500 ns} gives 2000000500.
std::int64_t nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

std::string quoted(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    // A path ending in a slash has an empty filename, so the folder's own name is used;
    // "/var/mobile/" shows as “mobile”.
    if (name.empty()) name = path.parent_path().filename().string();
    return "\u201c" + name + "\u201d";
}

host::FileResult failure(std::string message) { return {false, std::move(message)}; }

}  // namespace

// The acquire load pairs with the acq_rel increment in noteFileChange.
std::uint64_t fileChangeCount() { return host::detail::fileChanges.load(std::memory_order_acquire); }
void noteFileChange() { host::detail::fileChanges.fetch_add(1, std::memory_order_acq_rel); }

namespace {

std::optional<host::FileStamp> stampOf(const struct stat& st) {
    // Folders and other non-regular files get no stamp.
    if (!S_ISREG(st.st_mode)) return std::nullopt;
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

}  // namespace

std::optional<host::FileStamp> fileStamp(const char* path) {
    struct stat st {};
    // A missing or unreadable path gives no stamp, the same result as a non-regular file.
    if (::stat(path, &st) != 0) return std::nullopt;
    return stampOf(st);
}

std::optional<host::FileStamp> fileStamp(const DeviceFiles& files, std::string_view path) {
    auto st = files.status(path);
    return st ? stampOf(*st) : std::nullopt;
}

host::FileResult listDirectory(const DeviceFiles& files, std::string_view path, std::vector<std::string>& names) {
    const std::filesystem::path shown(path);
    // `error` is an errno value and each known one gets its own message; for example, ENOENT for
    // "/var/x" gives “The folder “x” doesn’t exist.”
    int error = files.list(path, names);
    if (error == ENOENT) return failure("The folder " + quoted(shown) + " doesn\u2019t exist.");
    if (error == ENOTDIR)
        return failure("The file " + quoted(shown) + " couldn\u2019t be opened because it isn\u2019t a folder.");
    if (error == EACCES)
        return failure("The folder " + quoted(shown) +
                       " couldn\u2019t be opened because you don\u2019t have permission to see its contents.");
    if (error) {
        // Only this branch empties `names` before returning.
        names.clear();
        return failure("The folder " + quoted(shown) + " couldn\u2019t be opened.");
    }
    return {};
}

host::FileResult copyFile(const DeviceFiles& files, std::string_view from, std::string_view to) {
    const std::filesystem::path source(from), target(to);
    // The source and target folder are checked first, so those cases get precise messages without
    // a copy being attempted.
    if (!files.isRegularFile(from))
        return failure("The file " + quoted(source) + " couldn\u2019t be opened because there is no such file.");
    std::string what = quoted(source) + " couldn\u2019t be copied to " + quoted(target.parent_path());
    if (!files.isFolder(target.parent_path().string()))
        return failure(what + " because the folder doesn\u2019t exist.");
    int error = files.copy(from, to);
    // Counted before the result is checked, so readers recheck their stamps after failed copies
    // too.
    noteFileChange();
    if (!error) return {};
    // EEXIST from the copy becomes the same-name message, which names the target folder.
    if (error == EEXIST) return failure(what + " because an item with the same name already exists.");
    if (error == EACCES || error == EROFS)
        return failure(what + " because you don\u2019t have permission to access " + quoted(target.parent_path()) + ".");
    return failure(what + ".");
}

}  // namespace sim

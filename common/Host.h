// The services half of the host contract: notification centres, property-list
// files, preference values, host identity, library loading, the main queue and
// the per-process slots where a library keeps its process-wide values.
//
// Everything acts on the current process: a deliverable never sees another
// process except through notifications and files.
#pragma once

#include "common/PropertyList.h"
#include "common/Runtime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace host {

// --- notification centres ----------------------------------------------
// Darwin and distributed observers are plain routines; a post reaches every
// process that registered the name, each observer running inside its own
// process. A coalescing observer may see several posts as one.
using CenterCallback = void (*)(const char* name);
enum class Delivery { Immediate, Coalesce };

void darwinObserve(const char* name, CenterCallback callback, Delivery delivery = Delivery::Immediate);
void darwinPost(const char* name);
void distributedObserve(const char* name, CenterCallback callback, Delivery delivery = Delivery::Immediate);
void distributedPost(const char* name);
// The distributed centre's object form: for each post of `name` (of every
// name when `name` is none), `method` is sent to `observer`, in its process,
// with a notification object that answers `name`. Held weakly.
void distributedObserveObject(id observer, SEL method, const char* name);

// The local centre: synchronous, in this process, in registration order.
// Observers are held weakly; a destroyed observer is never called. The
// method receives a notification object (or none) and returns nothing.
void localObserve(id observer, SEL method, const char* name);
void localPost(const char* name);

// --- files -----------------------------------------------------------------
// Paths are the device's absolute paths ("/var/mobile/Library/Preferences/...").
// A missing, unreadable, malformed or non-dictionary file reads as none.
std::optional<plist::Dict> readPropertyList(const std::string& path);
// Replaces the file atomically: readers see the old or the new file whole.
bool writePropertyList(const plist::Dict& dict, const std::string& path);

// What a cache needs to know whether a file changed since it was last read.
// Two stamps of one path are equal while the file is untouched. A stamp taken
// shortly after a change is not settled: a further change within the file
// system's clock granularity (an inode reused with the same size) could leave
// every field as it is, so only a settled stamp may vouch for cached content.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedNanoseconds = 0;
    bool settled = false;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// None when the path is missing or not a regular file.
std::optional<FileStamp> fileStamp(const std::string& path);

// A count that moves on whenever a file of the device changes through the
// host: a property list written, a file copied or removed, in any process.
// Reading it touches no file, so while it stands still a cache knows without
// asking the file system that nothing it read has changed.
namespace detail {
extern std::atomic<std::uint64_t> fileChanges;
}
inline std::uint64_t fileChangeCount() { return detail::fileChanges.load(std::memory_order_acquire); }

// Success, or the platform's localized description of the failure, worded
// for the user ("The folder “Profiles” doesn’t exist.").
struct FileResult {
    bool ok = true;
    std::string error;
};
// The names of a folder's entries in the order the file system lists them.
FileResult contentsOfDirectory(const std::string& path, std::vector<std::string>& names);
// Copies a file; fails when the source is missing or the destination exists.
FileResult copyItem(const std::string& from, const std::string& to);
// Removes a file; false when it could not be removed.
bool removeItem(const std::string& path);

// The application preference value of `domain` (stored in the domain's
// property list in the preferences folder). No synchronisation follows.
void setPreferenceValue(const std::string& key, const plist::Value& value, const std::string& domain);

// --- identity ----------------------------------------------------------------
std::optional<std::string> bundleIdentifier();
// The info dictionary's "NSExtension" / "NSExtensionPointIdentifier", or none.
std::optional<std::string> extensionPointIdentifier();
std::string executablePath();
// The process's argument list; its first element is the executable path.
std::vector<std::string> processArguments();
std::string systemVersion();

// Loads a library by path; a missing one is ignored. Returns whether it loaded.
bool loadLibrary(const std::string& path);

// --- time --------------------------------------------------------------------
// Runs `work` once on this process's main queue after `seconds` of device time.
void runLater(double seconds, std::function<void()> work);
// Formats the device's current time with a date format such as "HH".
std::string formatNow(const std::string& format);

// --- per-process state ---------------------------------------------------------
// A library's process-wide values live in a slot of the current process,
// created on first use and destroyed with the process. Hooks reach them on
// every call, so a slot is found by a small number each type is given once
// (the same in every process), not by hashing the type.
struct SlotBase {
    virtual ~SlotBase() = default;
};
std::size_t slotKey(std::type_index type);
SlotBase* findSlot(std::size_t key);
SlotBase* installSlot(std::size_t key, std::unique_ptr<SlotBase> slot);

namespace detail {
// The slots of the process running on this thread, by key, as the host
// publishes them whenever a process is entered or left or gains a slot; read
// inline, so that finding a slot costs no call. `process` is a number no other
// process of this program run has had or will have (0 outside any process),
// for answers kept per process that must never be taken for another's.
struct CurrentSlots {
    SlotBase* const* table = nullptr;
    std::size_t size = 0;
    std::uint64_t process = 0;
};
extern thread_local constinit CurrentSlots currentSlots;
}  // namespace detail

namespace detail {
// The first use of a slot in a process (or on a thread outside the current
// one's table): found or made, kept out of line.
template <class T>
[[gnu::noinline]] T& installedState(std::size_t key) {
    if (SlotBase* s = findSlot(key)) return static_cast<T&>(*s);
    return static_cast<T&>(*installSlot(key, std::make_unique<T>()));
}
}  // namespace detail

// Read on every hooked call, so the usual case is a few loads, inline.
template <class T>
[[gnu::always_inline]] inline T& processState() {
    static_assert(std::is_base_of_v<SlotBase, T>, "process state derives from host::SlotBase");
    static const std::size_t key = slotKey(typeid(T));
    const detail::CurrentSlots& current = detail::currentSlots;
    if (key < current.size && current.table[key]) [[likely]]
        return static_cast<T&>(*current.table[key]);
    return detail::installedState<T>(key);
}

// The class of this name in the current process, found once per process
// (classes never go while their process runs): `host::classNamed<"UIView">()`.
// None while the process lacks it, looked up again on the next call.
template <runtime_detail::SelectorName Name>
Class classNamed() {
    struct Found : SlotBase {
        Class cls = nullptr;
    };
    Class& cls = processState<Found>().cls;
    if (!cls) cls = lookUpClass(Name.text);
    return cls;
}

}  // namespace host

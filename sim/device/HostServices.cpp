// The service operations of the host contract, over the current process and
// its device.
#include "common/Host.h"
#include "sim/device/Device.h"
#include "sim/foundation/FileOperations.h"
#include "sim/foundation/PropertyListFile.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <unordered_map>

namespace {

// Every host operation below acts on the device of the calling process, as reached through
// currentProcess().
sim::Device& device() { return currentProcess().device(); }

// The last property lists read, so that a page asking for the same file once
// per row reads and parses it once: an entry holds while nothing was written
// through the host since and the file's stamp is the same.
struct RecentRead {
    // Ties the entry to one device's files, so two devices reading the same path never share an
    // entry.
    const sim::DeviceFiles* files = nullptr;
    std::string path;
    // The global file-change count at the time of the read; removeItem and other host writes raise
    // it, and a raised count voids every entry.
    std::uint64_t changes = 0;
    // An empty stamp means the file could not be stamped; the dict is then empty too, so an absent
    // file is cached as absent.
    std::optional<host::FileStamp> stamp;
    std::optional<plist::Dict> dict;
};

std::optional<plist::Dict> readThroughRecent(const std::string& path) {
    // Eight slots per thread, filled in turn; each thread has its own array, so no lock is taken.
    static thread_local std::array<RecentRead, 8> recent;
    static thread_local std::size_t next = 0;
    const sim::DeviceFiles& files = device().files();
    const std::uint64_t changes = sim::fileChangeCount();
    std::optional<host::FileStamp> stamp = sim::fileStamp(files, path);
    for (const RecentRead& r : recent)
        if (r.files == &files && r.changes == changes && r.path == path && r.stamp == stamp) return r.dict;
    // next only grows; taken modulo 8 it picks the slot, so the ninth distinct read overwrites the
    // first.
    RecentRead& r = recent[next++ % recent.size()];
    // With no stamp the file is not read at all.
    r = {&files, path, changes, stamp, stamp ? sim::readPropertyListFile(files, path) : std::nullopt};
    return r.dict;
}

}  // namespace

namespace host {

void darwinObserve(const char* name, CenterCallback callback, Delivery) { device().observe(false, name, callback); }
void darwinPost(const char* name) { device().post(false, name); }
void distributedObserve(const char* name, CenterCallback callback, Delivery) {
    device().observe(true, name, callback);
}
void distributedPost(const char* name) { device().post(true, name); }
void distributedObserveObject(id observer, SEL method, const char* name) {
    device().observeObject(observer, method, name ? std::optional<std::string>(name) : std::nullopt);
}

void localObserve(id observer, SEL method, const char* name) {
    currentProcess().localCenter().observe(observer, method, name);
}
void localPost(const char* name) { currentProcess().localCenter().post(name); }

std::optional<plist::Dict> readPropertyList(const std::string& path) { return readThroughRecent(path); }

bool writePropertyList(const plist::Dict& dict, const std::string& path) {
    return sim::writePropertyListFile(plist::Value(dict), device().files(), path);
}

std::optional<FileStamp> fileStamp(const std::string& path) { return sim::fileStamp(device().files(), path); }

FileResult contentsOfDirectory(const std::string& path, std::vector<std::string>& names) {
    return sim::listDirectory(device().files(), path, names);
}

FileResult copyItem(const std::string& from, const std::string& to) {
    return sim::copyFile(device().files(), from, to);
}

bool removeItem(const std::string& path) {
    // The change count is raised whether or not the removal succeeded, so every cached property
    // list is dropped either way.
    bool removed = device().files().remove(path) == 0;
    sim::noteFileChange();
    return removed;
}

// Read-modify-write of the domain's property list, going through the per-thread cache. A file that
// reads as nothing starts from an empty dictionary, and the write's result is not returned.
void setPreferenceValue(const std::string& key, const plist::Value& value, const std::string& domain) {
    std::string path = "/var/mobile/Library/Preferences/" + domain + ".plist";
    plist::Dict dict = readPropertyList(path).value_or(plist::Dict{});
    dict.set(key, value);
    writePropertyList(dict, path);
}

std::optional<std::string> bundleIdentifier() { return currentProcess().identity().bundleIdentifier; }
std::optional<std::string> extensionPointIdentifier() { return currentProcess().identity().extensionPoint; }
std::string executablePath() { return currentProcess().identity().executablePath; }
std::vector<std::string> processArguments() { return currentProcess().identity().arguments; }
std::string systemVersion() { return device().systemVersion(); }

bool loadLibrary(const std::string& path) {
    Process& p = currentProcess();
    const sim::LibraryImage* image = device().library(path);
    if (!image) return false;
    // A name this process already holds returns true without running the initialisers again. The
    // name is recorded before they run, so an initialiser that loads the same library returns
    // early.
    for (const auto& name : p.loadedLibraries())
        if (name == image->name) return true;
    p.loadedLibraries().push_back(image->name);
    for (auto init : image->initialisers) init();
    return true;
}

void runLater(double seconds, std::function<void()> work) {
    device().schedule(currentProcess(), seconds, std::move(work));
}

std::string formatNow(const std::string& format) {
    // Device time is floored to whole seconds and shifted by the device's UTC offset, then broken
    // down with gmtime_r, so the host machine's own time zone plays no part.
    auto local = static_cast<std::time_t>(std::floor(device().now())) + device().utcOffset();
    std::tm tm{};
    gmtime_r(&local, &tm);
    // The date-format patterns people use here, translated to strftime.
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        // Each run of one repeated character is one field, and its length is the zero-padded
        // width. For example, "HH:mm" at 9:05 gives "09:05", and "h" at 13:00 gives "1".
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == format[i]) ++run;
        char c = format[i];
        char buf[16];
        auto put = [&](int v, int width) {
            std::snprintf(buf, sizeof buf, "%0*d", width, v);
            out += buf;
        };
        switch (c) {
            case 'H': put(tm.tm_hour, static_cast<int>(run)); break;
            case 'h': put(tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12, static_cast<int>(run)); break;
            case 'm': put(tm.tm_min, static_cast<int>(run)); break;
            case 's': put(tm.tm_sec, static_cast<int>(run)); break;
            case 'd': put(tm.tm_mday, static_cast<int>(run)); break;
            case 'M': put(tm.tm_mon + 1, static_cast<int>(run)); break;
            // Exactly two y's give the last two digits of the year; any other run prints the full
            // year, padded to the run's length.
            case 'y': put(run == 2 ? tm.tm_year % 100 : tm.tm_year + 1900, static_cast<int>(run)); break;
            // A run of a's of any length still gives a single AM or PM.
            case 'a': out += tm.tm_hour < 12 ? "AM" : "PM"; break;
            // Any other character, letters included, is copied as it stands, as many times as it
            // repeats.
            default: out.append(run, c);
        }
        i += run;
    }
    return out;
}

// Gives each type a dense index in first-seen order: the first type asked for gets 0 and the next
// gets 1. emplace keeps an existing entry, so repeat calls for a type return the same key.
std::size_t slotKey(std::type_index type) {
    static std::mutex lock;
    // Allocated and never freed, so the map outlives static destruction.
    static auto* keys = new std::unordered_map<std::type_index, std::size_t>;
    std::lock_guard hold(lock);
    return keys->emplace(type, keys->size()).first->second;
}

// Slots are kept per process, so the same key can find a different slot in each process.
SlotBase* findSlot(std::size_t key) { return currentProcess().findSlot(key); }
SlotBase* installSlot(std::size_t key, std::unique_ptr<SlotBase> slot) {
    return currentProcess().installSlot(key, std::move(slot));
}

}  // namespace host

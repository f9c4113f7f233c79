#include "common/CachedFile.h"

#include "common/Host.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

namespace prefs {

std::string FileName::path() const {
    std::string joined;
    joined.reserve(folder.size() + name.size() + extension.size());
    return joined.append(folder).append(name).append(extension);
}

namespace {

// A process reads a handful of such files (its blur or app profile and a
// settings file), so a short list searched in order is enough.
constexpr std::size_t kMaxEntries = 8;

bool names(const std::string& path, const FileName& file) {
    std::string_view p = path;
    return p.size() == file.folder.size() + file.name.size() + file.extension.size() &&
           p.substr(file.folder.size(), file.name.size()) == file.name && p.starts_with(file.folder) &&
           p.ends_with(file.extension);
}

struct Value {
    const void* kind;
    std::shared_ptr<const void> value;
};

struct Entry {
    std::string path;
    std::optional<host::FileStamp> stamp;  // none: the file was missing
    std::shared_ptr<const plist::Dict> dictionary;
    // The host's file change count when the entry was last found current.
    std::uint64_t changeCount = 0;
    // What was made from this dictionary, by kind.
    std::vector<Value> values;
};

// The value the last read made or found, with what it was asked for: a
// material view reads the same profile's value on every colour it is given,
// and while nothing changed on the device that value is the answer again.
struct RecentValue {
    std::string folder, name, extension;
    const void* kind = nullptr;
    const void* value = nullptr;  // none: nothing recent
    std::uint64_t changeCount = 0;

    bool answers(const FileName& file, const void* k, std::uint64_t changes) const {
        return value && kind == k && changeCount == changes && name == file.name && folder == file.folder &&
               extension == file.extension;
    }
};

struct CachedFiles : host::SlotBase {
    // A deque, so that an entry stays where it is while others are added
    // (a value being made may read another file).
    std::deque<Entry> entries;
    std::shared_ptr<const plist::Dict> empty = std::make_shared<const plist::Dict>();
    RecentValue recent;

    Entry* find(const FileName& file) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return names(e.path, file); });
        return it == entries.end() ? nullptr : &*it;
    }
};

// The file's entry, current.
Entry& current(const FileName& file) {
    auto& files = host::processState<CachedFiles>();
    // The count is taken before anything is read: a change made meanwhile
    // moves it on, and the next read looks again.
    std::uint64_t changes = host::fileChangeCount();
    Entry* entry = files.find(file);
    if (entry && entry->changeCount == changes) return *entry;
    files.recent.value = nullptr;  // entries may go and values be made again

    // Something changed somewhere: the stamp says whether it was this file.
    std::string path = entry ? entry->path : file.path();
    std::optional<host::FileStamp> stamp = path.empty() ? std::nullopt : host::fileStamp(path);
    bool same = entry && entry->stamp == stamp && (!stamp || stamp->settled);
    if (!entry) {
        if (files.entries.size() == kMaxEntries) files.entries.erase(files.entries.begin());
        entry = &files.entries.emplace_back(Entry{std::move(path), std::nullopt, files.empty, 0, {}});
        same = !stamp;
    }
    entry->changeCount = changes;
    if (same) return *entry;
    entry->stamp = stamp;
    entry->dictionary =
        stamp ? std::make_shared<const plist::Dict>(host::readPropertyList(entry->path).value_or(plist::Dict{}))
              : files.empty;
    entry->values.clear();
    return *entry;
}

}  // namespace

std::shared_ptr<const plist::Dict> cachedDictionary(const FileName& file) { return current(file).dictionary; }

std::shared_ptr<const plist::Dict> cachedDictionary(const std::string& path) {
    return cachedDictionary(FileName{path, {}, {}});
}

namespace detail {

const void* cachedValue(const FileName& file, const void* kind, Make make) {
    auto& files = host::processState<CachedFiles>();
    std::uint64_t changes = host::fileChangeCount();
    if (files.recent.answers(file, kind, changes)) return files.recent.value;
    Entry& entry = current(file);
    const void* value = nullptr;
    for (const Value& v : entry.values)
        if (v.kind == kind) value = v.value.get();
    if (!value) value = entry.values.emplace_back(Value{kind, make(*entry.dictionary)}).value.get();
    // Made values may have read other files meanwhile: the count is the one
    // taken before, so a change made since is seen by the next read.
    RecentValue& recent = files.recent;
    recent.folder = file.folder;
    recent.name = file.name;
    recent.extension = file.extension;
    recent.kind = kind;
    recent.value = value;
    recent.changeCount = changes;
    return value;
}

}  // namespace detail

}  // namespace prefs

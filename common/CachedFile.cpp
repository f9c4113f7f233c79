#include "common/CachedFile.h"

#include "common/Host.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace prefs {

namespace {

// A process reads a handful of such files (its blur or app profile and a
// settings file), so a short list searched in order is enough.
constexpr std::size_t kMaxEntries = 8;

struct Entry {
    std::string path;
    std::optional<host::FileStamp> stamp;  // none: the file was missing
    std::shared_ptr<const plist::Dict> dictionary;
    // The host's file change count when the entry was last found current.
    std::uint64_t changeCount = 0;
};

struct CachedFiles : host::SlotBase {
    std::vector<Entry> entries;
    std::shared_ptr<const plist::Dict> empty = std::make_shared<const plist::Dict>();

    Entry* find(const std::string& path) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == path; });
        return it == entries.end() ? nullptr : &*it;
    }
};

}  // namespace

std::shared_ptr<const plist::Dict> cachedDictionary(const std::string& path) {
    auto& files = host::processState<CachedFiles>();
    // The count is taken before anything is read: a change made meanwhile
    // moves it on, and the next read looks again.
    std::uint64_t changes = host::fileChangeCount();
    Entry* entry = files.find(path);
    if (entry && entry->changeCount == changes) return entry->dictionary;

    // Something changed somewhere: the stamp says whether it was this file.
    // The stamp is taken before the content is read: if the file changes in
    // between, the stored stamp is older than the content and the next read
    // parses again, never the other way round.
    std::optional<host::FileStamp> stamp = host::fileStamp(path);
    bool same = entry && entry->stamp == stamp && (!stamp || stamp->settled);
    if (!entry) {
        if (files.entries.size() == kMaxEntries) files.entries.erase(files.entries.begin());
        entry = &files.entries.emplace_back(Entry{path, std::nullopt, files.empty, 0});
        same = !stamp;
    }
    entry->changeCount = changes;
    if (same) return entry->dictionary;
    entry->stamp = stamp;
    entry->dictionary = stamp ? std::make_shared<const plist::Dict>(host::readPropertyList(path).value_or(plist::Dict{}))
                              : files.empty;
    return entry->dictionary;
}

}  // namespace prefs

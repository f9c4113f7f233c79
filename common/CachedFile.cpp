#include "common/CachedFile.h"

#include "common/Host.h"

#include <algorithm>
#include <vector>

namespace prefs {

namespace {

// A process reads a handful of such files (its blur or app profile and a
// settings file), so a short list searched in order is enough.
constexpr std::size_t kMaxEntries = 8;

struct Entry {
    std::string path;
    host::FileStamp stamp;
    std::shared_ptr<const plist::Dict> dictionary;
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
    // The stamp is taken before the content is read: if the file changes in
    // between, the stored stamp is older than the content and the next read
    // parses again, never the other way round.
    std::optional<host::FileStamp> stamp = host::fileStamp(path);
    Entry* entry = files.find(path);
    if (!stamp) {
        if (entry) std::erase_if(files.entries, [&](const Entry& e) { return e.path == path; });
        return files.empty;
    }
    if (entry && entry->stamp.settled && entry->stamp == *stamp) return entry->dictionary;

    auto dictionary = std::make_shared<const plist::Dict>(host::readPropertyList(path).value_or(plist::Dict{}));
    if (entry) {
        entry->stamp = *stamp;
        entry->dictionary = dictionary;
        return dictionary;
    }
    if (files.entries.size() == kMaxEntries) files.entries.erase(files.entries.begin());
    files.entries.push_back({path, *stamp, dictionary});
    return dictionary;
}

}  // namespace prefs

// The one cache of property-list files that are read far more often than they
// change: the selected blur profile (on every colour set and layout pass of a
// material view), an app profile (on every colour an application asks for),
// the settings file under custom blur. Each process keeps its own.
//
// What keeps it fresh: an entry remembers the host's file change count at
// which it was last found current. While the count stands still nothing on
// the device changed through the host, so a read costs no file-system access.
// When the count moved, the file's stamp says whether this file changed; only
// a settled stamp may vouch for the content kept (see host::FileStamp). The
// count is taken before the stamp, and the stamp before the content, so a
// change made in between is seen by the next read, never missed.
//
// Values made from a file's dictionary (a profile's converted values, colour
// objects made from them) are kept in the same entry and made again only when
// the dictionary is read afresh.
#pragma once

#include "common/PropertyList.h"

#include <memory>
#include <string>
#include <string_view>

namespace prefs {

// A file named by its folder, its name and its extension, so that a reader
// finds its entry without building the path; the path is the three joined.
// A name with all three parts empty names no file: it reads as a missing one.
struct FileName {
    std::string_view folder{};
    std::string_view name{};
    std::string_view extension{};
    std::string path() const;
};

// The dictionary the file holds now; empty when it is missing or unreadable.
// The result is immutable and stays valid however the file changes later.
std::shared_ptr<const plist::Dict> cachedDictionary(const FileName& file);
std::shared_ptr<const plist::Dict> cachedDictionary(const std::string& path);

namespace detail {
using Make = std::shared_ptr<const void> (*)(const plist::Dict&);
const void* cachedValue(const FileName& file, const void* kind, Make make);
}  // namespace detail

// `Make(dictionary)` for the file's current dictionary, made once per content
// of the file and kept with it. The reference is valid until the next read
// through this cache in this process.
template <auto Make>
const auto& cachedValue(const FileName& file) {
    using T = std::remove_cvref_t<decltype(Make(std::declval<const plist::Dict&>()))>;
    static const char kind = 0;  // one per kind of value
    detail::Make make = [](const plist::Dict& dictionary) -> std::shared_ptr<const void> {
        return std::make_shared<const T>(Make(dictionary));
    };
    return *static_cast<const T*>(detail::cachedValue(file, &kind, make));
}

}  // namespace prefs

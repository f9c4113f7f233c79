// The files a web page may reach: those of its own folder, asked for by a path
// relative to it and answered one at a time, as the page asks. A path that
// leaves the folder (".." after decoding), passes through a link, or names
// anything but a regular file is refused. A site may import: a file its folder
// lacks is first copied into it, streamed, from another folder (the page's
// folder outside the device), so that only what the page asks for is copied.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace render {

class PageSite {
public:
    enum class Status { Ok, Missing, Refused, TooLarge };
    struct Answer {
        Status status = Status::Missing;
        std::string bytes;
    };

    virtual ~PageSite() = default;
    // The file at `path` (relative, "/"-separated, already decoded), read
    // whole when it holds at most `limit` bytes.
    virtual Answer fetch(const std::string& path, std::uint64_t limit) const = 0;
};

// A site of files held in memory, by relative path.
std::shared_ptr<const PageSite> siteOfFiles(std::vector<std::pair<std::string, std::string>> files);

// The folder open at descriptor `folder` (taken; -1: a site with no files);
// files it lacks are copied in from the folder open at `importFrom` (taken;
// -1: none).
std::shared_ptr<const PageSite> siteInFolder(int folder, int importFrom = -1);

// The components of a relative path, or none when one of them is empty, "."
// or "..", or holds a NUL or a backslash.
bool splitSitePath(const std::string& path, std::vector<std::string>& components);

}  // namespace render

#include "sim/foundation/FileManager.h"

#include "common/Host.h"
#include "sim/device/DeviceFiles.h"
#include "sim/foundation/FileOperations.h"
#include "sim/runtime/ProcessContext.h"
#include "sim/uikit/Support.h"

namespace sim {

namespace {

URLObject* U(id self) { return as<URLObject>(self); }

// --- NSURL --------------------------------------------------------------------------

id fileURLWithPath(id, SEL, id path) { return makeFileURL(stringOf(path)); }
id urlPath(id self, SEL) { return makeString(U(self)->path); }
bool isFileURL(id, SEL) { return true; }

std::string lastComponent(const std::string& path) {
    // Trailing slashes are trimmed but a lone "/" is kept; "/var/mobile/" gives "mobile", "/"
    // gives an empty name, and a path with no slash is returned whole.
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    std::size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

id lastPathComponent(id self, SEL) { return makeString(lastComponent(U(self)->path)); }

// The part after the last dot of the last component; none for a leading dot.
id pathExtension(id self, SEL) {
    std::string name = lastComponent(U(self)->path);
    // For example, "notes.tar.gz" gives "gz", ".profile" gives "" because its only dot is at
    // position 0, and "README" gives "".
    std::size_t dot = name.rfind('.');
    return makeString(dot == std::string::npos || dot == 0 ? "" : name.substr(dot + 1));
}

id appendingPathComponent(id self, SEL, id component) {
    std::string base = U(self)->path;
    // Adds a separator only when one is missing, so "/var" and "/var/" both give "/var/x"; an
    // empty base gives "/x".
    if (base.empty() || base.back() != '/') base += '/';
    return makeFileURL(base + stringOf(component));
}

bool urlEquals(id self, SEL, id other) {
    // Only another NSURL with the identical path string is equal, so "/a" and "/a/" differ.
    return other && host::isKindOf(other, host::lookUpClass("NSURL")) && U(other)->path == U(self)->path;
}
// Hashes the same string that equality compares, so equal URLs always have equal hashes.
NSUInteger urlHash(id self, SEL) { return std::hash<std::string>{}(U(self)->path); }
id urlDescription(id self, SEL) { return makeString("file://" + U(self)->path); }

// --- NSError ----------------------------------------------------------------------------

struct ErrorObject : Object {
    long code = 0;
    std::string description;
};

long errorCode(id self, SEL) { return as<ErrorObject>(self)->code; }
id errorDescription(id self, SEL) { return makeString(as<ErrorObject>(self)->description); }

// Foundation's code for a folder that cannot be read.
constexpr long kReadError = 256;

id makeError(long code, const std::string& description) {
    auto* error = static_cast<ErrorObject*>(allocInit("NSError"));
    error->code = code;
    error->description = description;
    return host::autorelease(error);
}

// --- NSFileManager -------------------------------------------------------------------------

struct SharedFileManager : host::SlotBase {
    Strong manager;
};

id defaultManager(id self, SEL) {
    auto& shared = host::processState<SharedFileManager>();
    // Created on the first call in each process and kept for that process's life; adopt takes over
    // the reference `new` returned.
    if (!shared.manager) shared.manager = Strong::adopt(send<id>(self, sel("new")));
    return shared.manager;
}

// The option bit tested below; when it is set, names beginning with a dot are left out.
constexpr NSUInteger kSkipsHiddenFiles = 4;

// The folder's entries as URLs, in the order the file system lists them; none
// (and `*error` set) when the folder cannot be listed.
id contentsOfDirectory(id, SEL, id url, id, NSUInteger options, id* error) {
    // A nil URL lists an empty path instead of failing here.
    const std::string folder = url ? U(url)->path : "";
    std::vector<std::string> names;
    host::FileResult listed = listDirectory(sim::currentContext().files(), folder, names);
    if (!listed.ok) {
        // The error is autoreleased, so the caller doesn't own it; with no error pointer the
        // failure shows only as the nil result.
        if (error) *error = makeError(kReadError, listed.error);
        return nullptr;
    }
    std::vector<Strong> entries;
    id base = makeFileURL(folder);
    for (const std::string& name : names) {
        // For example, with options 4, ".DS_Store" is skipped while "Notes" becomes the URL
        // <folder>/Notes.
        if ((options & kSkipsHiddenFiles) && name[0] == '.') continue;
        // Calls the same function that answers URLByAppendingPathComponent: directly, without
        // sending a message.
        entries.emplace_back(appendingPathComponent(base, nullptr, makeString(name)));
    }
    return makeArray(entries);
}

}  // namespace

id makeFileURL(const std::string& path) {
    auto* url = static_cast<URLObject*>(allocInit("NSURL"));
    url->path = path;
    return host::autorelease(url);
}

void installFileManager(Runtime& rt) {
    ClassBuilder<URLObject>(rt, "NSURL", "NSObject")
        .classMethod("fileURLWithPath:", &fileURLWithPath)
        .method("path", &urlPath)
        .method("isFileURL", &isFileURL)
        .method("lastPathComponent", &lastPathComponent)
        .method("pathExtension", &pathExtension)
        .method("URLByAppendingPathComponent:", &appendingPathComponent)
        .method("isEqual:", &urlEquals)
        .method("hash", &urlHash)
        .method("description", &urlDescription);
    ClassBuilder<ErrorObject>(rt, "NSError", "NSObject")
        .method("code", &errorCode)
        .method("localizedDescription", &errorDescription);
    // defaultManager makes the shared instance with `new`; listing is its only instance method.
    ClassBuilder<>(rt, "NSFileManager", "NSObject")
        .classMethod("defaultManager", &defaultManager)
        .method("contentsOfDirectoryAtURL:includingPropertiesForKeys:options:error:", &contentsOfDirectory);
}

}  // namespace sim

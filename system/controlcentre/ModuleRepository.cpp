// Control Center's module repository finds its modules by scanning its module
// folders itself: every entry whose extension is "bundle" in any letter case,
// hidden files skipped, a folder that cannot be listed contributing nothing.
#include "common/Foundation.h"
#include "common/Host.h"
#include "system/controlcentre/ControlCentreParts.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace umbranexi::controlcentre {

namespace {

constexpr unsigned long kSkipsHiddenFiles = 4;

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool isBundle(id url) {
    static SEL pathExtension = sel("pathExtension");
    return equalsIgnoringCase(ns::utf8(send<id>(url, pathExtension)), "bundle");
}

// The folder's entries, or none when it cannot be listed.
id listFolder(id fileManager, id folder) {
    static SEL contents = sel("contentsOfDirectoryAtURL:includingPropertiesForKeys:options:error:");
    id error = nullptr;
    return send<id>(fileManager, contents, folder, ns::array({}), kSkipsHiddenFiles, &error);
}

// Replaces the host's scan; the host's own is never called.
id ModuleRepository_loadAllModuleMetadata(id self, SEL) {
    static SEL defaultManager = sel("defaultManager"), forBundle = sel("metadataForBundleAtURL:"),
               addObject = sel("addObject:");
    id found = ns::mutableArray();
    Class metadataClass = host::lookUpClass("CCSModuleMetadata");
    if (!metadataClass) return found;
    id fileManager = send<id>(host::lookUpClass("NSFileManager"), defaultManager);
    for (id folder : ns::items(host::ivar(self, "_directoryURLs"))) {
        for (id entry : ns::items(listFolder(fileManager, folder))) {
            if (!isBundle(entry)) continue;
            if (id metadata = send<id>(metadataClass, forBundle, entry)) send<void>(found, addObject, metadata);
        }
    }
    return found;
}

}  // namespace

void installModuleRepository(hooks::Group& group) {
    group.hook<&ModuleRepository_loadAllModuleMetadata>("CCSModuleRepository", "_loadAllModuleMetadata");
}

}  // namespace umbranexi::controlcentre

/*
 * Builds the bundle's Info.plist dictionary and one resource, Root.plist. Root.plist is titled
 * UmbraneXI, and its items array holds a single group row. The resources are returned as pairs of
 * file name and dictionary.
 */
#include "settings/Bundle.h"

#include "settings/Pages.h"

namespace pages {

plist::Dict bundleInfo() {
    plist::Dict info;
    info.set("CFBundleIdentifier", "com.harrowdel.umbranexiprefs");
    info.set("CFBundleExecutable", kBundleName);
    info.set("CFBundleDisplayName", "UmbraneXI");
    info.set("NSPrincipalClass", kRootListController);
    return info;
}

std::vector<std::pair<std::string, plist::Dict>> bundleResources() {
    // The standard rows every page caches; the pages themselves use none.
    plist::Dict group;
    group.set("cell", "group");
    group.set("label", "UmbraneXI");
    plist::Dict root;
    root.set("title", "UmbraneXI");
    root.set("items", plist::Array{plist::Value(group)});
    return {{"Root.plist", root}};
}

}  // namespace pages

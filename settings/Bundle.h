// The bundle UmbraneXIPrefs as the Settings application finds it: a folder in
// "/Library/PreferenceBundles/" with its description, its library and the
// "Root" resource of standard rows.
#pragma once

#include "common/PropertyList.h"

#include <string>
#include <utility>
#include <vector>

namespace pages {

inline constexpr char kBundleName[] = "UmbraneXIPrefs";
inline constexpr char kBundleFolder[] = "/Library/PreferenceBundles/UmbraneXIPrefs.bundle";

// The bundle's "Info.plist": its library and its first page's class.
plist::Dict bundleInfo();
// The resource files installed beside the library, by file name.
std::vector<std::pair<std::string, plist::Dict>> bundleResources();

}  // namespace pages

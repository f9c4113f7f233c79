#include "sim/springboard/ControlCentreClasses.h"

#include "common/Foundation.h"
#include "common/Host.h"
#include "sim/foundation/FileManager.h"
#include "sim/uikit/PrivateClasses.h"
#include "sim/uikit/Support.h"

#include <optional>

namespace sim {

namespace {

const PrivateClass kControlCentreClasses[] = {
    // `style` 3 is the panel as Control Center shows it; its header and volume
    // views are among SpringBoard's views (SpringBoardViews.cpp).
    {"MediaControlsPanelViewController", "UIViewController", {}, {"headerView", "volumeContainerView"}, {}, {},
     {"style"}},
    {"CCSModuleRepository", "NSObject", {"_directoryURLs"}},
    {"CCSModuleMetadata", "NSObject", {}, {"moduleIdentifier", "moduleBundleURL"}},
    {"SBUIController", "NSObject"},
};

// --- module metadata and the repository's own scan ----------------------------------------

// Metadata for a module bundle: its identifier from the bundle's Info.plist;
// none when the bundle has no readable identifier.
id metadataForBundleAtURL(id self, SEL, id url) {
    std::string path = stringOf(send<id>(url, sel("path")));
    std::optional<plist::Dict> info = host::readPropertyList(path + "/Info.plist");
    const plist::Value* identifier = info ? info->get("CFBundleIdentifier") : nullptr;
    const std::string* text = identifier ? identifier->as<std::string>() : nullptr;
    if (!text) return nullptr;
    id metadata = host::autorelease(send<id>(self, sel("new")));
    send<void>(metadata, sel("setModuleIdentifier:"), makeString(*text));
    send<void>(metadata, sel("setModuleBundleURL:"), url);
    return metadata;
}

id initWithDirectoryURLs(id self, SEL, id urls) {
    self = send<id>(self, sel("init"));
    host::setIvar(self, "_directoryURLs", urls);
    return self;
}

// The host's scan: entries ending in ".bundle" exactly.
id loadAllModuleMetadata(id self, SEL) {
    id fileManager = send<id>(host::lookUpClass("NSFileManager"), sel("defaultManager"));
    Class metadataClass = host::lookUpClass("CCSModuleMetadata");
    std::vector<Strong> found;
    for (id folder : ns::items(host::ivar(self, "_directoryURLs"))) {
        id error = nullptr;
        id entries = send<id>(fileManager, sel("contentsOfDirectoryAtURL:includingPropertiesForKeys:options:error:"),
                              folder, static_cast<id>(nullptr), 0UL, &error);
        for (id entry : ns::items(entries)) {
            if (stringOf(send<id>(entry, sel("pathExtension"))) != "bundle") continue;
            if (id metadata = send<id>(metadataClass, sel("metadataForBundleAtURL:"), entry))
                found.emplace_back(metadata);
        }
    }
    return makeArray(found);
}

// --- launch zoom view ------------------------------------------------------------------------

// The view SpringBoard zooms from the icon when an application launches: the
// application's snapshot at its size.
id zoomView(id, SEL, id, id, long, id snapshot, CGSize snapshotSize, id, bool) {
    id view = host::autorelease(send<id>(send<id>(host::lookUpClass("UIView"), sel("alloc")), sel("initWithFrame:"),
                                         CGRect{{0, 0}, snapshotSize}));
    send<void>(send<id>(view, sel("layer")), sel("setContents:"), snapshot);
    return view;
}

}  // namespace

void installControlCentreClasses(Runtime& rt) {
    declare(rt, kControlCentreClasses);
    ClassBuilder<>(rt, "CCSModuleMetadata", "NSObject").classMethod("metadataForBundleAtURL:", &metadataForBundleAtURL);
    ClassBuilder<>(rt, "CCSModuleRepository", "NSObject")
        .method("initWithDirectoryURLs:", &initWithDirectoryURLs)
        .method("_loadAllModuleMetadata", &loadAllModuleMetadata);
    ClassBuilder<>(rt, "SBUIController", "NSObject")
        .classMethod(
            "zoomViewForDeviceApplicationSceneHandle:displayConfiguration:interfaceOrientation:snapshot:snapshotSize:"
            "statusBarDescriptor:decodeImage:",
            &zoomView);
}

}  // namespace sim

/*
 * Implements NSBundle over the device's file system and keeps per-process bundle state in one
 * shared slot: the bundle objects made, which bundle's loading registered each class, and the main
 * bundle. bundleWithPath: reuses the object already made for a path or builds one from the
 * folder's Info.plist. load runs the named executable through the host loader and credits the
 * classes it added to that bundle, which bundleForClass: and principalClass rely on. installBundle
 * and bundlesIn work at the device level: one writes a bundle's files, the other finds bundle
 * folders.
 */
#include "sim/device/Bundle.h"

#include "common/Foundation.h"
#include "sim/foundation/PropertyListFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace sim {

namespace {

struct BundleObject : Object {
    std::string path;
    plist::Dict info;
    bool loaded = false;
};

BundleObject* bundle(id self) { return static_cast<BundleObject*>(self); }

// The process's bundles, one object a path, and which bundle made which class.
struct Bundles : host::SlotBase {
    // Owns the bundle objects, so a path's object stays alive and bundleWithPath: finds it again.
    std::vector<Strong> all;
    // Pairs of class and bundle, appended by loadBundle and searched in insertion order, where the
    // first match wins.
    std::vector<std::pair<Class, id>> owners;
    Strong main;
};

Bundles& bundles() { return host::processState<Bundles>(); }

// A null string reads as empty, which the callers below treat as no path, no key or no extension.
std::string text(id string) { return string ? send<const char*>(string, sel("UTF8String")) : ""; }

id makeBundle(const std::string& path, plist::Dict info) {
    Runtime& rt = currentProcess().runtime();
    auto* b = static_cast<BundleObject*>(rt.instantiate(rt.lookUp("NSBundle")));
    b->path = path;
    b->info = std::move(info);
    // Registered here so that later bundleWithPath: calls with the same path return this object.
    bundles().all.push_back(Strong::adopt(b));
    return b;
}

id bundleWithPath(id, SEL, id pathString) {
    // Trailing slashes are dropped before the lookup, so "/a/b.bundle//" and "/a/b.bundle" share
    // one object; a lone "/" is kept.
    std::string path = text(pathString);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    for (const Strong& b : bundles().all)
        if (bundle(b)->path == path) return b;
    const DeviceFiles& files = currentProcess().device().files();
    // An unknown path that is not a folder yields null; a folder without a readable Info.plist
    // still becomes a bundle with an empty dictionary.
    if (path.empty() || !files.isFolder(path)) return nullptr;
    auto info = readPropertyListFile(files, path + "/Info.plist");
    return makeBundle(path, info.value_or(plist::Dict{}));
}

id mainBundle(id, SEL) {
    Bundles& all = bundles();
    if (all.main) return all.main;
    const Identity& identity = currentProcess().identity();
    plist::Dict info;
    // No Info.plist is read for the main bundle. Its dictionary holds only the identifier, when
    // the process has one, and its path is the folder that holds the executable.
    if (identity.bundleIdentifier) info.set("CFBundleIdentifier", *identity.bundleIdentifier);
    all.main = makeBundle(std::filesystem::path(identity.executablePath).parent_path().string(), std::move(info));
    return all.main;
}

// The bundle whose loading created the class; the main bundle for the host's own.
id bundleForClass(id self, SEL, Class cls) {
    for (const auto& [owned, b] : bundles().owners)
        if (owned == cls) return b;
    return mainBundle(self, nullptr);
}

id bundlePath(id self, SEL) { return ns::string(bundle(self)->path); }

id infoString(id self, const char* key) {
    const plist::Value* v = bundle(self)->info.get(key);
    const std::string* s = v ? v->as<std::string>() : nullptr;
    return s ? ns::string(*s) : nullptr;
}

id bundleIdentifier(id self, SEL) { return infoString(self, "CFBundleIdentifier"); }
id objectForInfoDictionaryKey(id self, SEL, id key) { return infoString(self, text(key).c_str()); }

bool loadBundle(id self, SEL) {
    BundleObject* b = bundle(self);
    // A bundle object loads only once; repeated calls report success without loading again.
    if (b->loaded) return true;
    const plist::Value* executable = b->info.get("CFBundleExecutable");
    const std::string* name = executable ? executable->as<std::string>() : nullptr;
    // Without a string CFBundleExecutable there is nothing to load, and the call fails.
    if (!name) return false;
    Runtime& rt = currentProcess().runtime();
    // The class count taken before loading marks where the executable's classes begin in the
    // runtime's list.
    std::size_t before = rt.classes().size();
    if (!host::loadLibrary(b->path + "/" + *name)) return false;
    const auto& classes = rt.classes();
    for (std::size_t i = before; i < classes.size(); ++i)
        if (!classes[i]->metaclass) bundles().owners.emplace_back(classes[i], self);
    b->loaded = true;
    return true;
}

bool isLoaded(id self, SEL) { return bundle(self)->loaded; }

// "NSPrincipalClass" of the info dictionary, loading the bundle first.
Class principalClass(id self, SEL) {
    // Returns null when the bundle cannot load, even if its dictionary names a class.
    if (!loadBundle(self, nullptr)) return nullptr;
    id name = infoString(self, "NSPrincipalClass");
    return name ? host::lookUpClass(text(name).c_str()) : nullptr;
}

id pathForResource(id self, SEL, id name, id type) {
    std::string file = text(name);
    // An empty type adds no extension: ("icon", "png") gives "icon.png", while ("data", nil) gives
    // "data".
    if (std::string ext = text(type); !ext.empty()) file += "." + ext;
    std::string path = bundle(self)->path + "/" + file;
    // Only regular files count: folders and missing files give null, and so does an empty name
    // with no type.
    if (file.empty() || !currentProcess().device().files().isRegularFile(path)) return nullptr;
    return ns::string(path);
}

}  // namespace

void installBundle(Device& device, const BundleImage& image) {
    // Info.plist is written first. A resource write that fails is recorded on the file system and
    // does not stop the install.
    writePropertyListFile(plist::Value(image.info), device.files(), image.path + "/Info.plist");
    for (const auto& [name, contents] : image.resources)
        if (int error = device.files().write(image.path + "/" + name, contents))
            device.files().noteFailedWrite(image.path + "/" + name, error);
    const plist::Value* executable = image.info.get("CFBundleExecutable");
    const std::string* name = executable ? executable->as<std::string>() : nullptr;
    // A bundle without a string CFBundleExecutable carries resources only.
    if (!name) return;
    // Registered with no filter, and Device::load skips such libraries, so the executable is never
    // injected at launch and runs only when the bundle is loaded.
    device.installLibrary({*name, image.path + "/" + *name, nullptr, image.initialisers});
}

std::vector<std::string> bundlesIn(const std::string& directory) {
    Device& device = currentProcess().device();
    std::vector<std::string> out, names;
    std::string base = directory;
    // base always ends in a slash, so appending an entry name forms a full path.
    if (base.empty() || base.back() != '/') base += '/';
    // A folder that cannot be listed leaves names empty, which gives an empty result.
    device.files().list(directory, names);
    for (const std::string& name : names) {
        if (std::filesystem::path(name).extension() != ".bundle" ||
            !device.files().isRegularFile(base + name + "/Info.plist"))
            continue;
        out.push_back(base + name);
    }
    // Sorted so that the order does not depend on the order of the directory listing.
    std::sort(out.begin(), out.end());
    return out;
}

void installBundles(Runtime& rt) {
    ClassBuilder<BundleObject>(rt, "NSBundle", "NSObject")
        .classMethod("bundleWithPath:", &bundleWithPath)
        .classMethod("mainBundle", &mainBundle)
        .classMethod("bundleForClass:", &bundleForClass)
        .method("bundlePath", &bundlePath)
        .method("bundleIdentifier", &bundleIdentifier)
        .method("objectForInfoDictionaryKey:", &objectForInfoDictionaryKey)
        .method("load", &loadBundle)
        .method("isLoaded", &isLoaded)
        .method("principalClass", &principalClass)
        .method("pathForResource:ofType:", &pathForResource);
}

}  // namespace sim

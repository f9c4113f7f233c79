#include "settings/ProfileStore.h"

#include "common/Host.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"

#include <algorithm>

namespace profiles {

namespace {

// A file name without its extension; a leading dot starts no extension.
std::string withoutExtension(const std::string& fileName) {
    std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0) return fileName;
    return fileName.substr(0, dot);
}

std::vector<std::string> userCopies(const plist::Dict& selection, Kind kind) {
    std::vector<std::string> names;
    const plist::Value* list = selection.get(info(kind).userListKey);
    const plist::Array* items = list ? list->as<plist::Array>() : nullptr;
    if (!items) return names;
    for (const plist::Value& item : *items)
        if (const std::string* name = item.as<std::string>()) names.push_back(*name);
    return names;
}

CopyResult failure(std::string message) { return {false, std::move(message)}; }

}  // namespace

std::optional<std::vector<std::string>> builtInProfileNames(Kind kind) {
    std::vector<std::string> entries;
    if (!host::contentsOfDirectory(info(kind).builtInDirectory, entries).ok) return std::nullopt;
    // The file names are sorted before their extensions go, so "Dark Blue"
    // ("Dark Blue.plist") comes before "Dark" ("Dark.plist").
    std::sort(entries.begin(), entries.end());
    std::vector<std::string> names;
    for (const std::string& entry : entries) names.push_back(withoutExtension(entry));
    return names;
}

std::vector<std::string> userProfileNames(Kind kind) {
    return userCopies(prefs::settingsDictionary(prefs::kProfileSelectionFile), kind);
}

std::vector<std::string> profileNames(Kind kind) {
    std::vector<std::string> names = builtInProfileNames(kind).value_or(std::vector<std::string>{});
    for (std::string& name : userProfileNames(kind)) names.push_back(std::move(name));
    return names;
}

std::string currentProfileName(Kind kind) {
    return prefs::stringForKey(prefs::settingsDictionary(prefs::kProfileSelectionFile), info(kind).currentKey,
                               prefs::kOriginalProfile);
}

bool selectProfile(Kind kind, const std::string& name) {
    return prefs::setValueInFile(prefs::kProfileSelectionFile, info(kind).currentKey, name);
}

CopyResult copyProfile(Kind kind, const std::string& newName) {
    const KindInfo& kindInfo = info(kind);
    if (!isAcceptableNewName(newName)) return failure(kUnsafeNameMessage);

    plist::Dict selection = prefs::settingsDictionary(prefs::kProfileSelectionFile);
    std::vector<std::string> copies = userCopies(selection, kind);
    std::string current = prefs::stringForKey(selection, kindInfo.currentKey, prefs::kOriginalProfile);
    if (std::find(copies.begin(), copies.end(), newName) != copies.end()) return failure(kNameTakenMessage);

    std::vector<std::string> entries;
    host::FileResult listed = host::contentsOfDirectory(kindInfo.builtInDirectory, entries);
    if (!listed.ok) return failure(listed.error);
    // Only entries listed before the current profile are compared with the
    // new name: the walk stops once it knows the current one is built in.
    bool currentIsBuiltIn = false;
    for (const std::string& entry : entries) {
        std::string name = withoutExtension(entry);
        if (name == newName) return failure(kNameTakenMessage);
        if (name != current) continue;
        currentIsBuiltIn = true;
        break;
    }

    std::optional<std::string> source = currentIsBuiltIn ? builtInPath(kind, current) : userCopyPath(kind, current);
    if (!source) return failure(kUnsafeCurrentMessage);
    std::string destination = *userCopyPath(kind, newName);
    host::FileResult copied = host::copyItem(*source, destination);
    if (!copied.ok) return failure(copied.error);

    // The stored list is extended as it is, other entries and all.
    plist::Value* list = selection.get(kindInfo.userListKey);
    if (plist::Array* items = list ? list->as<plist::Array>() : nullptr)
        items->push_back(newName);
    else
        selection.set(kindInfo.userListKey, plist::Array{plist::Value(newName)});
    selection.set(kindInfo.currentKey, newName);
    if (host::writePropertyList(selection, prefs::kProfileSelectionFile)) return {};
    // An unrecorded copy would block its own name forever; take it back.
    host::removeItem(destination);
    return failure(kNotRecordedMessage);
}

}  // namespace profiles

// The settings pages' operations on profiles: the names a selection page
// offers, recording a selection, and copying the current profile under a new
// name into the preferences folder.
#pragma once

#include "common/ProfileFiles.h"

#include <optional>
#include <string>
#include <vector>

namespace profiles {

inline constexpr char kCopyTitle[] = "Copy Profile";
inline constexpr char kNameTakenMessage[] = "A profile with this name already exists.";
inline constexpr char kUnsafeNameMessage[] =
    "A profile name cannot be \u201c.\u201d or \u201c..\u201d, nor contain \u201c/\u201d, a null or another "
    "control character, or text that is not UTF-8.";
inline constexpr char kUnsafeCurrentMessage[] =
    "The current profile has a name that cannot be used for a file, so it cannot be copied.";
inline constexpr char kNotRecordedMessage[] =
    "The copy was made but could not be recorded in the settings, so it was removed.";

// The built-in folder's entries sorted, each without its extension, then the
// user copies in the order they were made.
std::vector<std::string> profileNames(Kind kind);
// The two parts of that list, as the selection pages show them in two
// blocks: the built-in names (none when the folder cannot be listed) and the
// user copies.
std::optional<std::vector<std::string>> builtInProfileNames(Kind kind);
std::vector<std::string> userProfileNames(Kind kind);

// The selected name as the pages show it ("Original" while none is recorded).
std::string currentProfileName(Kind kind);

// Records `name` as the selected profile of its kind. False when the profile
// selection file could not be written.
bool selectProfile(Kind kind, const std::string& name);

struct CopyResult {
    bool ok = true;
    std::string message;  // what the "Copy Profile" alert shows on failure
};
// Copies the current profile (built-in or a user copy) to a user copy named
// `newName` (trimmed and non-empty), then records it as a user copy and as the
// selected profile. A failed copy records nothing.
CopyResult copyProfile(Kind kind, const std::string& newName);

}  // namespace profiles

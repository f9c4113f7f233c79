// Blur profiles and app profiles as the libraries read them: named property
// lists in the built-in profile folders. (The pages' operations on profiles,
// listing, selecting and copying, live with the settings bundle.)
#pragma once

#include "common/CachedFile.h"
#include "common/PropertyList.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace profiles {

enum class Kind { Blur, App };

// Where a kind of profile lives and how the profile selection file records it.
struct KindInfo {
    const char* builtInDirectory;  // "/Library/Application Support/UmbraneXI/Profiles/"
    const char* userCopyPrefix;    // in the preferences folder: prefix + name + ".plist"
    const char* currentKey;        // "currentProfile"
    const char* userListKey;       // "userProfiles"
};
const KindInfo& info(Kind kind);

// A profile name ends up inside a file path. Two checks, for two purposes,
// so that either can change without surprising the other:
//
// - `isReadableName`: a name read from a file (the selection, a listing) that
//   the libraries and the copy may turn into a path. Refused only what could
//   leave the folder or break the file name: a "/", a NUL, and the names "."
//   and ".." themselves. "Dark..Blue" is an ordinary name.
// - `isAcceptableNewName`: a name a person typed for a new copy. Readable, and
//   also valid UTF-8 without control characters, since it is shown in lists
//   and stored in the selection file.
bool isReadableName(std::string_view name);
bool isAcceptableNewName(std::string_view name);

// The files of a profile; none when the name is not readable.
std::optional<std::string> builtInPath(Kind kind, const std::string& name);
std::optional<std::string> userCopyPath(Kind kind, const std::string& name);

// The file of a built-in profile, for the file cache (common/CachedFile.h).
// A name that is not safe names no file at all, so it reads as missing.
prefs::FileName builtInFile(Kind kind, std::string_view name);

// A built-in profile's dictionary as its file holds it now: empty when the
// file is missing or unreadable or the name is not readable. Parsed again only
// after the file changed, so it is cheap to call on every layout pass.
std::shared_ptr<const plist::Dict> builtInProfile(Kind kind, std::string_view name);

// `Make(dictionary)` for a built-in profile, made again only after its file
// changed (see prefs::cachedValue), e.g. a library's colours for the profile.
template <auto Make>
const auto& builtInProfileValue(Kind kind, std::string_view name) {
    return prefs::cachedValue<Make>(builtInFile(kind, name));
}

// --- blur profiles ------------------------------------------------------------------
// The values a backdrop takes from a blur profile (or, with custom blur, from
// the settings file, which stores them under the same keys).
struct BlurValues {
    bool usesColorBurnTintView = true;
    bool usesColorOffset = true;
    bool usesColorTintView = true;
    bool usesDarkeningTintView = true;
    bool lightenGrayscaleWithSourceOver = true;
    bool usesGrayscaleTintView = true;
    float colorBurnTintAlpha = 0.3f;
    float colorBurnTintLevel = 0;
    float colorOffsetAlpha = 1;
    float darkeningTintHue = 0.8f;
    float darkeningTintSaturation = 0;
    float colorTintAlpha = 1;
    float colorTintMaskAlpha = 0.4f;
    float darkeningTintAlpha = 1;
    float darkeningTintBrightness = 1;
    float grayscaleTintAlpha = 0.3f;
    float grayscaleTintLevel = 0.3f;
    float saturationDeltaFactor = 2;
    float blurRadius = 20;
    friend bool operator==(const BlurValues&, const BlurValues&) = default;
};

// One backdrop key: a switch (`flag`) or a number (`number`), its fallback and
// the largest value the editor offers (numbers start at 0).
struct BlurKey {
    const char* key;
    bool BlurValues::*flag;
    float BlurValues::*number;
    float fallback;
    float maximum;
};
// In the order a backdrop's settings take them.
extern const std::array<BlurKey, 19> kBlurKeys;

// Everything a blur profile holds; the overlays and the outline come only
// from the profile file, never from the settings.
struct BlurProfile {
    BlurValues backdrop;
    float headerOverlayAlpha = 0.4f;
    float bodyOverlayAlpha = 0.2f;
    bool outlineBoarder = false;
    friend bool operator==(const BlurProfile&, const BlurProfile&) = default;
};

// Each key converted, or its fallback when missing or not convertible.
BlurValues blurValues(const plist::Dict& dictionary);
BlurProfile blurProfile(const plist::Dict& dictionary);
// The built-in blur profile `name` (the selected one, as the library loaded
// it): its current values, the fallbacks when it is missing. The result is
// this process's copy, valid until the next read through the file cache.
const BlurProfile& readBlurProfile(std::string_view name);

// --- app profiles ---------------------------------------------------------------------
// The colour string stored under `key` ("primaryColor", ...) in the built-in
// app profile `name`; empty when the file, the key or a string is missing.
std::string appProfileColor(std::string_view name, const std::string& key);

}  // namespace profiles

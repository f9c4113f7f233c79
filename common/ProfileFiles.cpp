/*
 * Resolves blur and app profiles by kind, builds file paths from profile names and turns a
 * profile's property-list dictionary into blur values. A name passes `isReadableName` before any
 * path is built from it. Built-in profiles are read through `prefs::cachedDictionary`, and
 * `blurValues` then walks `kBlurKeys` to fill each member from its key or its fallback.
 * `blurProfile` adds the overlay and outline settings on top of those values.
 */
#include "common/ProfileFiles.h"

#include "common/CachedFile.h"
#include "common/Host.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"

namespace profiles {

namespace {

constexpr KindInfo kBlur{prefs::kBlurProfilesDirectory, prefs::kBlurUserCopyPrefix, prefs::key::kCurrentProfile,
                         prefs::key::kUserProfiles};
constexpr KindInfo kApp{prefs::kAppProfilesDirectory, prefs::kAppUserCopyPrefix, prefs::key::kCurrentAppProfile,
                        prefs::key::kUserAppProfiles};

// Flag entries carry fallback 1, which `blurValues` reads as `fallback != 0`, so every flag
// defaults to true when its key is absent.
constexpr BlurKey flag(const char* key, bool BlurValues::*member) { return {key, member, nullptr, 1, 1}; }
// Most numbers keep the default maximum of 1; only the saturation factor (25) and blur radius (50)
// raise it.
constexpr BlurKey number(const char* key, float BlurValues::*member, float fallback, float maximum = 1) {
    return {key, nullptr, member, fallback, maximum};
}

}  // namespace

namespace k = prefs::key;
// Each entry sets exactly one of `flag` or `number`, so `blurValues` writes each listed member
// once.
const std::array<BlurKey, 19> kBlurKeys = {
    flag(k::kUsesColorBurnTintView, &BlurValues::usesColorBurnTintView),
    flag(k::kUsesColorOffset, &BlurValues::usesColorOffset),
    flag(k::kUsesColorTintView, &BlurValues::usesColorTintView),
    flag(k::kUsesDarkeningTintView, &BlurValues::usesDarkeningTintView),
    flag(k::kLightenGrayscaleWithSourceOver, &BlurValues::lightenGrayscaleWithSourceOver),
    flag(k::kUsesGrayscaleTintView, &BlurValues::usesGrayscaleTintView),
    number(k::kColorBurnTintAlpha, &BlurValues::colorBurnTintAlpha, 0.3f),
    number(k::kColorBurnTintLevel, &BlurValues::colorBurnTintLevel, 0),
    number(k::kColorOffsetAlpha, &BlurValues::colorOffsetAlpha, 1),
    number(k::kDarkeningTintHue, &BlurValues::darkeningTintHue, 0.8f),
    number(k::kDarkeningTintSaturation, &BlurValues::darkeningTintSaturation, 0),
    number(k::kColorTintAlpha, &BlurValues::colorTintAlpha, 1),
    number(k::kColorTintMaskAlpha, &BlurValues::colorTintMaskAlpha, 0.4f),
    number(k::kDarkeningTintAlpha, &BlurValues::darkeningTintAlpha, 1),
    number(k::kDarkeningTintBrightness, &BlurValues::darkeningTintBrightness, 1),
    number(k::kGrayscaleTintAlpha, &BlurValues::grayscaleTintAlpha, 0.3f),
    number(k::kGrayscaleTintLevel, &BlurValues::grayscaleTintLevel, 0.3f),
    number(k::kSaturationDeltaFactor, &BlurValues::saturationDeltaFactor, 2, 25),
    number(k::kBlurRadius, &BlurValues::blurRadius, 20, 50),
};

// Any kind other than `Kind::Blur` resolves to the app profile settings.
const KindInfo& info(Kind kind) { return kind == Kind::Blur ? kBlur : kApp; }

// Keeps the name a single path component: no ".", "..", slash or NUL can reach the directory joins
// below.
bool isReadableName(std::string_view name) {
    return name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

namespace {

// Well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF)
// holding no C0 or C1 control character and no DEL.
bool isPrintableUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char lead = byte(i);
        // Byte length from the lead byte: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a
        // stray continuation byte or 0xF8 and above gives 0 and fails.
        std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                             : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // `0x7F >> length` keeps the lead's payload bits. For "é" (C3 A9), length 2 masks with
        // 0x1F to give 3, and the loop then yields (3 << 6) | 0x29 = 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return false;
            point = (point << 6) | (byte(i + k) & 0x3F);
        }
        // Indexed by length, so an overlong form fails here: C0 80 decodes to 0, below the
        // two-byte least of 0x80.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        // Rejects C0 controls (below 0x20), DEL and the C1 range 0x80–0x9F.
        if (point < 0x20 || (point >= 0x7F && point <= 0x9F)) return false;
        i += length;
    }
    return true;
}

}  // namespace

// A new name must also be printable UTF-8, whereas looking up an existing name only requires it to
// be readable.
bool isAcceptableNewName(std::string_view name) { return isReadableName(name) && isPrintableUtf8(name); }

std::optional<std::string> builtInPath(Kind kind, const std::string& name) {
    if (!isReadableName(name)) return std::nullopt;
    return builtInFile(kind, name).path();
}

std::optional<std::string> userCopyPath(Kind kind, const std::string& name) {
    if (!isReadableName(name)) return std::nullopt;
    // User copies sit directly in the preferences directory as prefix, name and extension, with no
    // subfolder per kind.
    return prefs::kPreferencesDirectory + (info(kind).userCopyPrefix + name) + prefs::kProfileExtension;
}

prefs::FileName builtInFile(Kind kind, std::string_view name) {
    if (!isReadableName(name)) return {};
    return {info(kind).builtInDirectory, name, prefs::kProfileExtension};
}

std::shared_ptr<const plist::Dict> builtInProfile(Kind kind, std::string_view name) {
    return prefs::cachedDictionary(builtInFile(kind, name));
}

BlurValues blurValues(const plist::Dict& dictionary) {
    BlurValues values;
    for (const BlurKey& key : kBlurKeys) {
        // A flag whose key is missing takes its fallback as a bool, which is true for every flag
        // entry.
        if (key.flag) values.*key.flag = prefs::boolForKey(dictionary, key.key, key.fallback != 0);
        if (key.number) values.*key.number = prefs::floatForKey(dictionary, key.key, key.fallback);
    }
    return values;
}

BlurProfile blurProfile(const plist::Dict& dictionary) {
    BlurProfile profile;
    profile.backdrop = blurValues(dictionary);
    profile.headerOverlayAlpha = prefs::floatForKey(dictionary, k::kHeaderOverlayAlpha, 0.4f);
    profile.bodyOverlayAlpha = prefs::floatForKey(dictionary, k::kBodyOverlayAlpha, 0.2f);
    profile.outlineBoarder = prefs::boolForKey(dictionary, k::kOutlineBoarder, false);
    return profile;
}

const BlurProfile& readBlurProfile(std::string_view name) {
    return builtInProfileValue<blurProfile>(Kind::Blur, name);
}

std::string appProfileColor(std::string_view name, const std::string& key) {
    // A key that is absent from the profile yields an empty string.
    return prefs::stringForKey(*builtInProfile(Kind::App, name), key, "");
}

}  // namespace profiles

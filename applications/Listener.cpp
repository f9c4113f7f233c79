#include "applications/Listener.h"

#include "applications/AppState.h"
#include "common/CachedFile.h"
#include "common/ChangeListener.h"
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Hooks.h"
#include "common/ProfileFiles.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

namespace umbraneapps {

namespace {

constexpr std::array<const char*, 5> kColourKeys{prefs::key::kPrimaryColor, prefs::key::kSecondaryColor,
                                                 prefs::key::kTextColor, prefs::key::kTintColor,
                                                 prefs::key::kSecondaryTextColor};

struct ListenerState : host::SlotBase {
    std::once_flag once;
    id instance = nullptr;  // retained for the life of the process
    ~ListenerState() override { host::release(instance); }
};

[[gnu::always_inline]] inline ListenerState& state() { return host::processState<ListenerState>(); }

// The string stored under `key` where the colours come from now; empty when
// the file, the key or a string is missing.
std::string colourText(const char* key) {
    const AppState& app = appState();
    if (app.enableCustomApps)
        return prefs::stringForKey(*prefs::cachedDictionary(prefs::kSettingsFile), key, "");
    return profiles::appProfileColor(app.profile, key);
}

id Listener_sharedInstance(id, SEL) { return sharedListener(); }

id Listener_init(id self, SEL cmd) {
    self = hooks::callAs<id>(host::lookUpClass("NSObject"), self, cmd);
    if (!self) return self;
    AppState& app = appState();
    app.enableCustomApps = prefs::boolForKey(prefs::settingsDictionary(prefs::kSettingsFile),
                                             prefs::key::kEnableCustomApps, false);
    // A value that is not a string counts as missing; a name that could leave
    // the profile folder names no file (the profile reader refuses it).
    app.profile = prefs::stringForKey(prefs::settingsDictionary(prefs::kProfileSelectionFile),
                                      prefs::key::kCurrentAppProfile, prefs::kTrueDarkProfile);
    return self;
}

void Listener_enable(id, SEL) {
    host::localPost(listener::kEnableNotification);
    host::localPost(listener::kEnableNotification);
}

void Listener_disable(id, SEL) {
    host::localPost(listener::kDisableNotification);
    host::localPost(listener::kDisableNotification);
}

template <ProfileColour Which>
id Listener_colour(id, SEL) {
    return profileColour(Which);
}

id Listener_colorFromHexString(id, SEL, id string) {
    return colourFromHexString(ns::isKindOf(string, "NSString") ? ns::utf8(string) : std::string());
}

// The text as characters (Unicode code points); a byte that starts no valid
// UTF-8 sequence counts as one character of its own.
std::u32string characters(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char lead = byte(i);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) whole = (byte(i + k) & 0xC0) == 0x80;
        if (!whole) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

// Blanks and line breaks, as the platform's white-space-and-newline set has
// them: the controls from tab to carriage return, the next-line control, and
// every space and line or paragraph separator (no-break spaces included).
bool isBlank(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isHexDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The leading hexadecimal digits of a pair, as a number; 0 when it starts with none.
unsigned hexPair(std::u32string_view pair) {
    unsigned value = 0;
    for (char32_t c : pair) {
        if (!isHexDigit(c)) break;
        value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    return value;
}

}  // namespace

void registerListenerClass() {
    Class cls = host::createSubclass(host::lookUpClass("NSObject"), kListenerClass);
    if (!cls) return;
    hooks::Group()
        .add<&Listener_sharedInstance>(host::metaclass(cls), "sharedInstance")
        .add<&Listener_init>(cls, "init")
        .add<&Listener_enable>(cls, "enable")
        .add<&Listener_disable>(cls, "disable")
        .add<&Listener_colour<ProfileColour::Primary>>(cls, "primaryColor")
        .add<&Listener_colour<ProfileColour::Secondary>>(cls, "secondaryColor")
        .add<&Listener_colour<ProfileColour::Text>>(cls, "textColor")
        .add<&Listener_colour<ProfileColour::Tint>>(cls, "tintColor")
        .add<&Listener_colour<ProfileColour::SecondaryText>>(cls, "secondaryTextColor")
        .add<&Listener_colorFromHexString>(cls, "colorFromHexString:");
    host::registerClass(cls);
}

id sharedListener() {
    ListenerState& s = state();
    std::call_once(s.once, [&] {
        Class cls = host::lookUpClass(kListenerClass);
        if (!cls) return;
        s.instance = send<id>(send<id>(cls, sel("alloc")), sel("init"));
    });
    return s.instance;
}

void listenerEnable() { send<void>(sharedListener(), sel<"enable">()); }
void listenerDisable() { send<void>(sharedListener(), sel<"disable">()); }

namespace detail {

AnsweredColours::~AnsweredColours() {
    for (Answer& a : answers) host::release(a.colour);
}

id refreshProfileColour(ProfileColour which) {
    ListenerState& s = state();
    if (!s.instance) sharedListener();  // its initialiser chooses the profile
    AnsweredColours::Answer& cached = host::processState<AnsweredColours>().answers[static_cast<std::size_t>(which)];
    std::uint64_t changes = host::fileChangeCount();
    if (cached.valid && cached.changeCount == changes) return cached.colour;
    std::string text = colourText(kColourKeys[static_cast<std::size_t>(which)]);
    if (!cached.valid || text != cached.text) {
        id colour = host::retain(colourFromHexString(text));
        host::release(cached.colour);
        cached.colour = colour;
        cached.text = std::move(text);
    }
    cached.valid = true;
    cached.changeCount = changes;
    return cached.colour;
}

}  // namespace detail

// Lengths and positions count characters, not bytes.
id colourFromHexString(std::string_view text) {
    std::u32string s = characters(text);
    std::u32string_view trimmed = s;
    while (!trimmed.empty() && isBlank(trimmed.front())) trimmed.remove_prefix(1);
    while (!trimmed.empty() && isBlank(trimmed.back())) trimmed.remove_suffix(1);
    std::u32string upper(trimmed);
    for (char32_t& c : upper)
        if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    id grey = send<id>(host::lookUpClass("UIColor"), sel<"grayColor">());
    if (upper.size() <= 5) return grey;
    std::u32string_view digits = upper;
    if (digits.starts_with(U"0X")) digits.remove_prefix(2);
    if (digits.starts_with(U"#")) digits.remove_prefix(1);
    if (digits.size() != 6) return grey;
    float r = static_cast<float>(hexPair(digits.substr(0, 2))) / 255.0f;
    float g = static_cast<float>(hexPair(digits.substr(2, 2))) / 255.0f;
    float b = static_cast<float>(hexPair(digits.substr(4, 2))) / 255.0f;
    return color::rgba(r, g, b, 1.0);
}

}  // namespace umbraneapps

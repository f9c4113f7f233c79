/*
 * Holds the fixed list of scenes and the lookups over it. Each entry pairs a command-line name and
 * a title with the host process it runs in and its builder; some also carry an application
 * identity or opt out of the demo. all(), find() and names() walk the list in declaration order,
 * and hostName() turns a Host into readable text.
 */
#include "sim/scenes/Scenes.h"

#include "sim/scenes/SceneBuilders.h"

#include <array>

namespace scenes {

namespace {

// The order here is the order all() and names() report. Entries that give no identity keep the
// null default, and those that give no flag stay in the demo.
constexpr std::array<Scene, 22> kScenes{{
    {"lock-screen", "Lock screen", Host::SpringBoard, &buildLockScreen},
    {"long-look", "Notification opened", Host::SpringBoard, &buildLongLook},
    {"home-screen", "Home screen", Host::SpringBoard, &buildHomeScreen},
    {"folder", "Open folder", Host::SpringBoard, &buildOpenFolder},
    {"control-center", "Control Center", Host::SpringBoard, &buildControlCenter},
    {"alert", "Alert", Host::SpringBoard, &buildAlert},
    {"widget", "Weather widget", Host::SpringBoard, &buildWidget},
    {"settings", "Settings", Host::Settings, &buildSettings},
    {"application", "Application", Host::Application, &buildApplication},
    {"action-sheet", "Action sheet", Host::Application, &buildActionSheet},
    {"contacts", "People list", Host::Application, &buildContacts},
    {"messages", "Messages", Host::Messages, &buildMessages},
    {"browser", "Browser", Host::Browser, &buildBrowser},
    {"phone", "Phone keypad", Host::Application, &buildPhoneKeypad, &phoneApplication},
    {"contact-card", "Contact card", Host::Application, &buildContactCard, &contactsApplication, false},
    {"music", "Music", Host::Application, &buildMusic, &musicApplication},
    {"app-store", "App Store product page", Host::Application, &buildAppStoreProduct, &appStoreApplication, false},
    {"package-manager", "Package manager", Host::Application, &buildPackageManager, &packageManagerApplication},
    {"calendar", "Calendar month", Host::Application, &buildCalendarMonth, &calendarApplication, false},
    {"instagram", "Instagram feed", Host::Application, &buildInstagramFeed, &instagramApplication, false},
    {"third-party", "Application of another maker", Host::Application, &buildThirdParty, &thirdPartyApplication},
    {"chrome", "Chrome", Host::Application, &buildChrome, &chromeApplication, false},
}};

}  // namespace

std::span<const Scene> all() { return kScenes; }

// A linear scan that compares contents, since string_view == const char* compares characters. The
// first match wins, and an unknown name gives nullptr.
const Scene* find(std::string_view name) {
    for (const Scene& s : kScenes)
        if (name == s.name) return &s;
    return nullptr;
}

std::string names() {
    std::string out;
    // The separator is added only once `out` holds something, so the result reads "lock-screen,
    // long-look, ..." with no leading comma.
    for (const Scene& s : kScenes) out += (out.empty() ? "" : ", ") + std::string(s.name);
    return out;
}

const char* hostName(Host host) {
    switch (host) {
        case Host::SpringBoard: return "SpringBoard";
        case Host::Widget: return "widget extension";
        case Host::Settings: return "Settings";
        case Host::Application: return "application";
        case Host::Messages: return "Messages";
        case Host::Browser: return "browser";
    }
    // Reached only for a value outside the six enumerators, since the switch handles each of them.
    return "";
}

}  // namespace scenes

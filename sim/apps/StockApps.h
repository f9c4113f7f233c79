// The private classes of the stock applications whose own views the
// application library themes, one framework per application (or family),
// each living only in the processes of the applications that carry it.
#pragma once

#include "sim/device/Device.h"

namespace sim::apps {

// Bundle identifiers and executable names of the applications.
struct StockApp {
    const char* bundleIdentifier;
    const char* name;
};
inline constexpr StockApp kAppStore{"com.apple.AppStore", "AppStore"};
inline constexpr StockApp kPhone{"com.apple.mobilephone", "MobilePhone"};
inline constexpr StockApp kContacts{"com.apple.MobileAddressBook", "Contacts"};
inline constexpr StockApp kMessages{"com.apple.MobileSMS", "MobileSMS"};
// The service that shows the message compose sheet inside other applications.
inline constexpr StockApp kMessageCompose{"com.apple.mobilesms.compose", "MessagesViewService"};
inline constexpr StockApp kWallet{"com.apple.Passbook", "Passbook"};
inline constexpr StockApp kPhotos{"com.apple.mobileslideshow", "MobileSlideShow"};
inline constexpr StockApp kMaps{"com.apple.Maps", "Maps"};
inline constexpr StockApp kMail{"com.apple.mobilemail", "MobileMail"};
inline constexpr StockApp kTV{"com.apple.tv", "TVWatchList"};
inline constexpr StockApp kNews{"com.apple.news", "News"};
inline constexpr StockApp kShortcuts{"com.apple.shortcuts", "Shortcuts"};
inline constexpr StockApp kHealth{"com.apple.Health", "Health"};
inline constexpr StockApp kMusic{"com.apple.Music", "Music"};
inline constexpr StockApp kSafari{"com.apple.mobilesafari", "MobileSafari"};
inline constexpr StockApp kSettings{"com.apple.Preferences", "Preferences"};
// A package-manager application for jailbroken devices.
inline constexpr StockApp kPackages{"net.pkgs.depot", "Depot"};

// The identity a test or scene launches the application with.
Identity identityOf(const StockApp& app);

// Where each framework lives.
bool livesInAppStore(const Device&, const Identity&);
bool livesInPhone(const Device&, const Identity&);
bool livesWithContactsUI(const Device&, const Identity&);  // Contacts, Phone, Messages
bool livesInWallet(const Device&, const Identity&);
bool livesInPhotos(const Device&, const Identity&);
bool livesInMaps(const Device&, const Identity&);
bool livesInMail(const Device&, const Identity&);
bool livesInTV(const Device&, const Identity&);
bool livesInNews(const Device&, const Identity&);
bool livesInShortcuts(const Device&, const Identity&);
bool livesInHealth(const Device&, const Identity&);
bool livesInMusic(const Device&, const Identity&);
bool livesInSafari(const Device&, const Identity&);
bool livesInSettings(const Device&, const Identity&);
bool livesInPackages(const Device&, const Identity&);

void installAppStore(Runtime& rt);
void installPhone(Runtime& rt);
void installContactsUI(Runtime& rt);
void installWallet(Runtime& rt);
void installPhotos(Runtime& rt);
void installMaps(Runtime& rt);
void installMail(Runtime& rt);
void installTV(Runtime& rt);
void installNews(Runtime& rt);
void installShortcuts(Runtime& rt);
void installHealth(Runtime& rt);
void installMusic(Runtime& rt);
void installSafariCompletion(Runtime& rt);
void installSettingsPanes(Runtime& rt);
void installPackageViews(Runtime& rt);

// Registers every framework above with the device, one line each.
void addStockApplications(Device& device);

}  // namespace sim::apps

// The builder of each scene, one function a scene (see Scenes.cpp for the list).
#pragma once

#include "common/Runtime.h"
#include "sim/device/Process.h"

#include <string>

namespace scenes {

id buildLockScreen(CGSize screen);
id buildLongLook(CGSize screen);
id buildHomeScreen(CGSize screen);
id buildOpenFolder(CGSize screen);
id buildControlCenter(CGSize screen);
id buildAlert(CGSize screen);
id buildWidget(CGSize screen);
id buildSettings(CGSize screen);
id buildApplication(CGSize screen);
id buildActionSheet(CGSize screen);
id buildContacts(CGSize screen);
id buildMessages(CGSize screen);
id buildBrowser(CGSize screen);
// Stock applications' scenes, each in its own application.
id buildPhoneKeypad(CGSize screen);
id buildContactCard(CGSize screen);
id buildMusic(CGSize screen);
id buildAppStoreProduct(CGSize screen);
sim::Identity phoneApplication();
sim::Identity contactsApplication();
sim::Identity musicApplication();
sim::Identity appStoreApplication();
// Applications of other makers, and Calendar darkened by inversion.
id buildPackageManager(CGSize screen);
id buildCalendarMonth(CGSize screen);
id buildInstagramFeed(CGSize screen);
sim::Identity packageManagerApplication();
sim::Identity calendarApplication();
sim::Identity instagramApplication();
// An application the user installed, and the web browser Chrome.
id buildThirdParty(CGSize screen);
id buildChrome(CGSize screen);
sim::Identity thirdPartyApplication();
sim::Identity chromeApplication();

// A view controller of the class (or UIViewController) made the host's way,
// set as the window's root and its view sized to `frame`; returns the view,
// or a plain view when the process has no view controllers.
id controllerView(id window, const char* className, CGRect frame);

// A platter's header (`MTPlatterHeaderContentView`): app icon, app name and
// time, as notification and widget platters show it.
id platterHeader(double width, const std::string& app, const std::string& when, id iconColour);

}  // namespace scenes

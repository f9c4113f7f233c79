// The applications of other makers that the application library darkens
// with files of their own (the package manager Cydia, Instagram, Messenger,
// Facebook), and Calendar, which is darkened with Facebook by inversion:
// their identities and their private classes, one framework each, living
// only in the processes of the applications that carry them. Keyboard views
// are UIKit's and live everywhere (sim/uikit/Keyboard.h).
#pragma once

#include "sim/device/Device.h"

namespace sim::apps {

inline constexpr const char* kCydiaIdentifier = "com.morvath.Cydia";
inline constexpr const char* kInstagramIdentifier = "com.burbn.instagram";
inline constexpr const char* kMessengerIdentifier = "com.facebook.Messenger";
inline constexpr const char* kFacebookIdentifier = "com.facebook.Facebook";
inline constexpr const char* kCalendarIdentifier = "com.apple.mobilecal";

// Installed applications of other makers live in a container folder; Cydia
// and Calendar come with the system image.
Identity cydia();
Identity instagram();
Identity messenger();
Identity facebook();
Identity calendar();

// Registers the frameworks of these applications with the device.
void addOutsideApplications(Device& device);

}  // namespace sim::apps

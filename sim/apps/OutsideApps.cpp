/*
 * Builds the identities of the package manager, the three social applications and Calendar, and
 * registers their frameworks with a device. The package manager's framework is added here; the
 * others are added through addSocialApplications and addCalendar.
 */
#include "sim/apps/OutsideApps.h"

#include "sim/device/Identities.h"

namespace sim::apps {

void installCydia(Runtime& rt);
void addSocialApplications(Device& device);
void addCalendar(Device& device);

namespace {

// Loads the package manager's framework only in the process whose bundle identifier equals
// kCydiaIdentifier.
bool livesInCydia(const Device&, const Identity& i) { return i.bundleIdentifier == kCydiaIdentifier; }

}  // namespace

Identity cydia() { return identities::stockApplication(kCydiaIdentifier, "Cydia"); }
Identity instagram() { return identities::application(kInstagramIdentifier, "Instagram"); }
Identity messenger() { return identities::application(kMessengerIdentifier, "Messenger"); }
Identity facebook() { return identities::application(kFacebookIdentifier, "Facebook"); }
Identity calendar() { return identities::stockApplication(kCalendarIdentifier, "MobileCal", "Calendar"); }

void addOutsideApplications(Device& device) {
    // The entry holds the framework's name, the predicate that picks its processes, its installer,
    // and a last field left null.
    device.addFramework({"Cydia", livesInCydia, installCydia, nullptr});
    addSocialApplications(device);
    addCalendar(device);
}

}  // namespace sim::apps

/*
 * Handles the event-assignment service's presence on the device and its page for one listener.
 * Install, remove and the installed check all act on one library file in the device's files.
 * Failures are recorded through noteFailedWrite instead of being returned. The page class keeps
 * the listener name in an ivar. Each time the page is about to appear, it rebuilds its blocks: a
 * header naming the listener, then one switch row per entry in kEvents.
 */
#include "sim/events/EventService.h"

#include "common/Foundation.h"
#include "sim/uikit/Support.h"

#include <cerrno>

namespace sim::events {

namespace {

constexpr const char* kEvents[] = {"Shake Device", "Double Press Home Button", "Status Bar Double Tap",
                                   "Volume Up and Down"};

id Listener_listenerName(id self, SEL) { return host::ivar(self, "_listenerName"); }
void Listener_setListenerName(id self, SEL, id name) { host::setIvar(self, "_listenerName", name); }

// Rebuilt each time it appears: one switch per event for the listener.
void Listener_viewWillAppear(id self, SEL cmd, bool animated) {
    superSend<void>("EVAListenerSettingsViewController", self, cmd, animated);
    std::string listener = ns::utf8(Listener_listenerName(self, nullptr));
    id sections = send<id>(self, sel("sectionViewController"));
    // Clearing first keeps a later appearance from adding a second set of rows on top of the
    // first.
    send<void>(sections, sel("clearBlocks"));
    id header = allocInit("STKSectionHeader");
    send<void>(header, sel("setHeaderText:"), ns::string("Assign Events"));
    send<void>(header, sel("setSubtitleText:"), ns::string(listener));
    send<void>(sections, sel("insertBlock:"), header);
    // Drops the reference allocInit returned once the header has been inserted; the same pattern
    // follows for each row and the container.
    host::release(header);
    id container = allocInit("STKSectionContainer");
    for (const char* event : kEvents) {
        id row = allocInit("STKSwitchRow");
        send<void>(row, sel("setIdentifier:"), ns::string(kAssignmentsIdentifier));
        // For example, listener "Flashlight" with event "Shake Device" is stored under the key
        // "Flashlight Shake Device".
        send<void>(row, sel("setKey:"), ns::string(listener + " " + event));
        send<void>(row, sel("setDefaultValue:"), false);
        send<void>(row, sel("setHeaderText:"), ns::string(event));
        // Called only after the identifier, key and default are set, which tell the row where its
        // stored value lives and what to show when none is stored.
        send<void>(row, sel("loadValue"));
        send<void>(container, sel("addRow:"), row);
        host::release(row);
    }
    send<void>(sections, sel("insertBlock:"), container);
    host::release(container);
    send<void>(sections, sel("repositionBlocks"));
}

}  // namespace

void installEventService(Device& device) {
    // A non-zero result is an errno value; it is noted on the device rather than reported to the
    // caller.
    if (int error = device.files().write(kLibraryPath, "event assignment service\n"))
        device.files().noteFailedWrite(kLibraryPath, error);
}

void removeEventService(Device& device) {
    int error = device.files().remove(kLibraryPath);
    // Removing a library that is already absent (ENOENT) is not noted, so removal can be repeated.
    if (error && error != ENOENT) device.files().noteFailedWrite(kLibraryPath, error);
}

// Only a regular file at the library path counts as installed.
bool eventServiceInstalled(const Device& device) { return device.files().isRegularFile(kLibraryPath); }

void installListenerSettings(Runtime& rt) {
    ClassBuilder<>(rt, "EVAListenerSettingsViewController", "STKListController")
        .ivar("_listenerName")
        .method("listenerName", &Listener_listenerName)
        .method("setListenerName:", &Listener_setListenerName)
        .method("viewWillAppear:", &Listener_viewWillAppear);
}

}  // namespace sim::events

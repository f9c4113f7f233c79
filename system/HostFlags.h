// What the startup routine learns about its host once, from the bundle
// identifier and the extension point, to choose the hook groups.
#pragma once

#include <optional>
#include <string>

namespace umbranexi {

struct HostFlags {
    std::optional<std::string> bundleIdentifier;  // none matches nothing
    bool isSpringBoard = false;
    bool isWidgetExtension = false;
    // The prompt processes of the alert extensions group.
    bool isScreenTimeNotification = false;
    bool isNotificationContent = false;
    bool isLocationSignInAlert = false;
    bool isSecondFactorAlert = false;

    bool identifierEquals(const char* text) const { return bundleIdentifier && *bundleIdentifier == text; }
    bool identifierContains(const char* text) const {
        return bundleIdentifier && bundleIdentifier->find(text) != std::string::npos;
    }
};

// Reads the current process's identity.
HostFlags readHostFlags();

// The flags the startup routine computed in this process (all false in a
// host that stopped at the version gate).
const HostFlags& hostFlags();

}  // namespace umbranexi

// The system library's fourteen hook groups, in installation order, each with
// the condition on the host that selects it. A group's install function lives
// in the folder of its theming area and adds its rows to the group.
#pragma once

#include "common/Hooks.h"
#include "system/HostFlags.h"

#include <span>
#include <vector>

namespace umbranexi {

struct HookGroup {
    int number;
    const char* name;
    // `installed`: the groups installed so far in this process.
    bool (*condition)(const HostFlags& host, const std::vector<int>& installed);
    void (*install)(hooks::Group& group);
    // Installing the group also registers the dark-mode handlers: only the
    // hosts of the drawing primitives follow run-time switches.
    bool followsSwitches = false;
};

std::span<const HookGroup> hookGroups();

}  // namespace umbranexi

// The scenes a simulated device shows: the host's own view trees (lock
// screen, home screen, Control Center, an application, ...), each built inside
// the process that owns it, from classes that process has, through message
// sends, so that loaded libraries see the host's calls as on a device.
#pragma once

#include "common/Runtime.h"
#include "sim/device/Process.h"

#include <span>
#include <string>
#include <string_view>

namespace scenes {

// The process a scene lives in.
enum class Host { SpringBoard, Widget, Settings, Application, Messages, Browser };

struct Scene {
    const char* name;   // "lock-screen", as the command line names it
    const char* title;  // "Lock screen", as people read it
    Host host;
    // Builds the scene's window on a screen of the given size. Runs inside
    // the host process; returns the window (autoreleased), laid out.
    id (*build)(CGSize screen);
    // For a scene of an application of its own (Phone, Music, ...): the
    // identity it launches with; none for the demo application.
    sim::Identity (*application)() = nullptr;
    // Whether `umbrane demo` draws it (`umbrane render` draws every scene).
    bool inDemo = true;
};

std::span<const Scene> all();
const Scene* find(std::string_view name);
// "lock-screen, long-look, ..." for messages.
std::string names();

const char* hostName(Host host);

// The page the browser application shows: a device path of an HTML file it
// loads, or empty for its own built-in page.
void setBrowserPage(std::string devicePath);

// The Control Center module shown in a Control Center scene's window, when
// the device has the module; none otherwise.
id controlCenterModule(id window);

}  // namespace scenes

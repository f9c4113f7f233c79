// The demo device running: SpringBoard, a widget extension, Settings, an
// application and Messages, with the scenes built in them and kept, so that a switch of
// dark mode reaches the very objects drawn before it.
#pragma once

#include "sim/device/Device.h"
#include "sim/render/Painter.h"
#include "sim/scenes/Scenes.h"

#include <map>
#include <string>

namespace cli {

enum class Via { Module, Switch };

class Session {
public:
    // Launches the processes of the scenes on `device`.
    explicit Session(sim::Device& device);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    sim::Device& device() { return device_; }
    Process& process(scenes::Host host);
    // The process the scene lives in, launched on first use.
    Process& process(const scenes::Scene& scene);

    // Builds the scene the first time, runs a layout pass and draws it.
    render::Picture picture(const scenes::Scene& scene, const render::PaintOptions& options);
    // The same up to the drawing: the tree to paint. Its web pages are
    // drawing meanwhile, and are waited for when it is painted.
    render::Node tree(const scenes::Scene& scene);

    // Switches dark mode as a person would, with the Control Center module or
    // the switch-panel switch, and lets device time pass so that deferred work
    // (the module's refresh) runs. Returns how the switch was made.
    std::string toggle(Via via);

    // One line per process: libraries, hook groups, objects listening for
    // switches.
    std::vector<std::string> summary();

private:
    Process& launched(const sim::Identity& identity);
    // The scene's window, built on first use and kept (retained) by the
    // session until it ends or the process does.
    id window(const scenes::Scene& scene);

    struct Kept {
        int pid = 0;
        id object = nullptr;
    };
    sim::Device& device_;
    std::map<std::string, Kept> kept_;  // windows by scene name
};

// Whether the application library admitted `process` and which group it
// installed there, in a few words.
std::string applicationLibraryVerdict(Process& process);

// The identities the session launches for each host.
sim::Identity identityFor(scenes::Host host);

}  // namespace cli

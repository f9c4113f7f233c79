// The device `umbrane serve` shows: a device folder booted once, with the
// scenes' processes running and their windows kept, answering requests as the
// command-line commands would (`render`, `toggle`, `settings`, `state`), each
// through the same code. Every request runs on the device's one thread;
// requests that change the device also take the device-folder lock, so a
// command run beside the server neither loses the server's change nor has its
// own lost.
#pragma once

#include "cli/DeviceFolder.h"
#include "cli/DeviceThread.h"
#include "cli/ServeRequest.h"
#include "sim/render/RenderTree.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cli {
class Session;
}

namespace cli::serve {

struct Response {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

class ServedDevice {
public:
    // Opens (or makes) the device folder and boots the device; throws Failure
    // as the commands do.
    ServedDevice(const std::filesystem::path& root, const DeviceSettings& settings, double scale);
    // Ends the session and the device on the device's thread.
    ~ServedDevice();
    ServedDevice(const ServedDevice&) = delete;
    ServedDevice& operator=(const ServedDevice&) = delete;

    Response answer(const Request& request);

private:
    Response state();
    Response scenes();
    Response picture(const std::string& name, const std::string& mode);
    Response toggle(const std::string& via);
    Response contrast(const std::string& name);
    Response settings(const std::string& page, const Gesture* gesture);

    // Runs `work` on the device thread under the device-folder lock; a write
    // of the device that failed fails the change.
    template <typename Work>
    auto change(Work work) -> decltype(work());

    std::filesystem::path root_;
    double scale_;
    DeviceThread thread_;
    // Used on the device thread only.
    std::optional<OpenDevice> opened_;  // read-only but while a change holds the lock
    sim::Device* device_ = nullptr;
    std::unique_ptr<Session> session_;
    // Changes made since boot; a scene's picture drawn at the current count
    // is sent again as it is.
    unsigned generation_ = 0;
    // A scene's last pictures with the trees they were painted from: a
    // picture is its tree painted, so a tree like one painted before (the
    // mode switched back) is not painted or encoded again.
    struct Painted {
        render::Node tree;
        CGSize screen;
        bool comparable = false;  // every pixel of the tree its own, none drawn elsewhere
        std::string png;
    };
    struct ScenePictures {
        unsigned generation = 0;
        std::vector<Painted> drawn;  // the latest first
    };
    std::map<std::string, ScenePictures> pictures_;
};

}  // namespace cli::serve

// A headless browser run for its DevTools pipe, tied to the command's life:
// it runs in a process group of its own, which is killed when the object goes
// and on every exit the command can handle (ExitCleanup), and its first process
// gets SIGKILL when the thread that started it ends (a parent-death signal)
// for the exits the command cannot handle. It runs in a network namespace of
// its own with no interfaces where the system allows one, and with the
// browser's switches that close non-proxied UDP (WebRTC) and send every
// address to a closed proxy in any case. Its home, profile, cache, crash dumps
// and temporary files stay in a render folder of its own ("umbrane-web-*" in
// the system's temporary folder), removed when it ends; render folders whose
// owner process is gone are removed by the next start.
#pragma once

#include "sim/render/DevToolsPipe.h"

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace render {

class BrowserProcess {
public:
    struct Options {
        std::filesystem::path program;
        std::vector<std::string> arguments;  // beyond the ones every run gets
        bool isolateNetwork = true;          // try a network namespace of its own
        DevToolsPipe::EventHandler events;
    };

    // Starts the browser; none, with `failure` set, when it cannot start.
    static std::unique_ptr<BrowserProcess> start(Options options, std::string& failure);
    // Kills every process of the group and removes the render folder.
    ~BrowserProcess();
    BrowserProcess(const BrowserProcess&) = delete;
    BrowserProcess& operator=(const BrowserProcess&) = delete;

    DevToolsPipe& pipe() { return *pipe_; }
    pid_t pid() const { return pid_; }
    const std::filesystem::path& folder() const { return folder_; }
    // Whether the browser runs without network interfaces of its own.
    bool networkIsolated() const { return networkIsolated_; }
    // The browser's own log (standard output and error).
    std::filesystem::path log() const { return folder_ / "browser.log"; }

    // Kills every process of the group now and waits for the first.
    void kill();

private:
    BrowserProcess() = default;

    pid_t pid_ = 0;
    bool reaped_ = false;
    bool networkIsolated_ = false;
    std::filesystem::path folder_;
    int ownerLock_ = -1;
    int cleanupSlot_ = -1;
    std::unique_ptr<DevToolsPipe> pipe_;
};

// The browser program: the executable itself, not a launcher script in front
// of it. `chromium` (or `chromium-browser`) on PATH is followed to the file it
// names; a script there is passed over for the executable its package keeps
// ("/usr/lib/chromium/chromium" and the like); none when there is none.
std::optional<std::filesystem::path> findBrowserProgram();

// Removes the render folders in `temporary` (default: the system's
// temporary folder) whose owner process is gone. Returns how many.
int removeAbandonedRenderFolders(std::filesystem::path temporary = {});

}  // namespace render

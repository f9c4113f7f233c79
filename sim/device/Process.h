// A simulated process: its own class table, objects, autorelease pool and
// library slots (sim/runtime/ProcessContext.h), plus what the device gives it:
// an identity, a local notification centre and its place on the device. Code
// runs inside a process through a Scope:
//
//   Process::Scope in(springboard);
//   id view = host::make("UIView");
#pragma once

#include "sim/foundation/LocalCenter.h"
#include "sim/runtime/ProcessContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sim {
class Device;
}

namespace sim {

// Who a process is: what the host-identity operations answer.
struct Identity {
    std::string name;  // a short label for people: "SpringBoard", "Weather widget"
    std::optional<std::string> bundleIdentifier;
    std::optional<std::string> extensionPoint;  // "NSExtensionPointIdentifier"
    std::string executablePath;
    std::vector<std::string> arguments;
    bool isApplication = false;
};

}  // namespace sim

class Process : public sim::ProcessContext {
public:
    Process(sim::Device& device, sim::Identity identity, int pid);
    ~Process() override;

    sim::Device& device() { return device_; }
    const sim::Identity& identity() const { return identity_; }
    int pid() const { return pid_; }
    sim::LocalCenter& localCenter() { return *localCenter_; }

    sim::DeviceFiles& files() override;
    CGSize screenSize() const override;

    // Whether the process is suspended in the background (applications only).
    bool suspended() const { return suspended_; }
    void setSuspended(bool suspended) { suspended_ = suspended; }
    // Names of libraries loaded into this process, in load order.
    std::vector<std::string>& loadedLibraries() { return loaded_; }

    // Runs `work` inside this process as one event: the autorelease pool is
    // drained afterwards and deferred device work (a relaunch) settles.
    void run(const std::function<void()>& work);

    // The process code currently runs in; never none inside a Scope.
    static Process* current() { return static_cast<Process*>(sim::ProcessContext::current()); }

private:
    sim::Device& device_;
    sim::Identity identity_;
    int pid_;
    std::unique_ptr<sim::LocalCenter> localCenter_;
    std::vector<std::string> loaded_;
    bool suspended_ = false;
};

// The current process; aborts with a message when code runs outside any process.
Process& currentProcess();

// A simulated process: its own class table, objects, local notification centre,
// autorelease pool, identity and the slots where loaded libraries keep their
// process-wide values. Code runs inside a process through a Scope:
//
//   Process::Scope in(springboard);
//   id view = host::make("UIView");
#pragma once

#include "common/Host.h"
#include "sim/foundation/LocalCenter.h"
#include "sim/runtime/Runtime.h"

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

class Process {
public:
    Process(sim::Device& device, sim::Identity identity, int pid);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    sim::Device& device() { return device_; }
    const sim::Identity& identity() const { return identity_; }
    int pid() const { return pid_; }
    sim::Runtime& runtime() { return runtime_; }
    sim::LocalCenter& localCenter() { return *localCenter_; }

    // --- objects ---
    void adopt(Object* object);
    void forget(Object* object);
    bool tearingDown() const { return tearingDown_; }
    std::size_t liveObjects() const { return liveCount_; }
    void autorelease(id object) { pool_.push_back(object); }
    void drainPool();

    // --- library state ---
    host::SlotBase* findSlot(std::size_t key) { return key < slots_.size() ? slots_[key].get() : nullptr; }
    host::SlotBase* installSlot(std::size_t key, std::unique_ptr<host::SlotBase> slot);
    // Makes this process's slots the ones processState reads, when it is current.
    void publishSlots();
    // Whether the process is suspended in the background (applications only).
    bool suspended() const { return suspended_; }
    void setSuspended(bool suspended) { suspended_ = suspended; }
    // Names of libraries loaded into this process, in load order.
    std::vector<std::string>& loadedLibraries() { return loaded_; }

    // Runs `work` inside this process as one event: the autorelease pool is
    // drained afterwards and deferred device work (a relaunch) settles.
    void run(const std::function<void()>& work);

    // The process code currently runs in; never none inside a Scope.
    static Process* current();

    class Scope {
    public:
        explicit Scope(Process& p);
        explicit Scope(Process* p) : Scope(*p) {}
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Process* previous_;
    };

    // How deep the scope stack is for this process (0 when not running).
    int activeScopes() const { return active_; }

private:
    friend class Scope;
    sim::Device& device_;
    sim::Identity identity_;
    int pid_;
    sim::Runtime runtime_;
    std::unique_ptr<sim::LocalCenter> localCenter_;
    Object* live_ = nullptr;
    std::size_t liveCount_ = 0;
    std::vector<id> pool_;
    bool tearingDown_ = false;
    int active_ = 0;
    std::vector<std::unique_ptr<host::SlotBase>> slots_;  // by host::slotKey
    std::vector<host::SlotBase*> slotView_;               // the same, as published to processState
    std::vector<std::string> loaded_;
    bool suspended_ = false;
};

// The current process; aborts with a message when code runs outside any process.
Process& currentProcess();

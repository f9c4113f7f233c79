// The process code runs in, as the lower layers of the host (the runtime,
// Foundation, UIKit) see it: its class table, the objects it owns, its
// autorelease pool, the slots where loaded libraries keep their process-wide
// values, and the two things those layers ask of the device around it. The
// device's processes build on it (sim/device/Process.h); code enters one
// through a Scope:
//
//   sim::ProcessContext::Scope in(context);
#pragma once

#include "common/Host.h"
#include "sim/runtime/Runtime.h"

#include <memory>
#include <string>
#include <vector>

namespace sim {

class DeviceFiles;
class ProcessContext;

namespace detail {
// The process code on this thread currently runs in; read on every retain and release.
extern constinit thread_local ProcessContext* currentProcess;
}  // namespace detail

class ProcessContext {
public:
    ProcessContext(const ProcessContext&) = delete;
    ProcessContext& operator=(const ProcessContext&) = delete;

    Runtime& runtime() { return runtime_; }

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

    // --- the device around the process ---
    // The device's files, reached only beneath its folder.
    virtual DeviceFiles& files() = 0;
    virtual CGSize screenSize() const = 0;

    // The process code currently runs in; none outside every Scope.
    static ProcessContext* current() { return detail::currentProcess; }

    class Scope {
    public:
        explicit Scope(ProcessContext& p);
        explicit Scope(ProcessContext* p) : Scope(*p) {}
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ProcessContext* previous_;
    };

    // How deep the scope stack is for this process (0 when not running).
    int activeScopes() const { return active_; }

protected:
    ProcessContext();
    virtual ~ProcessContext() = default;

    // Frees everything the process owns at once, whatever its reference
    // counts say: releases become no-ops and nothing is called back. Called
    // inside a Scope of this process by the derived destructor, before the
    // parts it owns go.
    void beginTearDown();
    void freeObjects();

private:
    Runtime runtime_;
    Object* live_ = nullptr;
    std::size_t liveCount_ = 0;
    std::vector<id> pool_;
    bool tearingDown_ = false;
    int active_ = 0;
    std::uint64_t serial_;  // published as the process's number, never reused
    std::vector<std::unique_ptr<host::SlotBase>> slots_;  // by host::slotKey
    std::vector<host::SlotBase*> slotView_;               // the same, as published to processState
};

// The current process; aborts with a message when code runs outside any process.
ProcessContext& currentContext();

}  // namespace sim

#include "sim/device/Process.h"

#include "sim/device/Device.h"

Process::Process(sim::Device& device, sim::Identity identity, int pid)
    : device_(device), identity_(std::move(identity)), pid_(pid), localCenter_(std::make_unique<sim::LocalCenter>()) {}

Process::~Process() {
    // Everything the process owned goes at once, whatever its reference
    // counts say: releases become no-ops and nothing is called back.
    Scope in(*this);
    beginTearDown();
    localCenter_.reset();
    freeObjects();
}

sim::DeviceFiles& Process::files() { return device_.files(); }
CGSize Process::screenSize() const { return device_.screenSize(); }

void Process::run(const std::function<void()>& work) {
    {
        Scope in(*this);
        work();
    }
    if (activeScopes() == 0) drainPool();
    device_.settle();
}

Process& currentProcess() { return static_cast<Process&>(sim::currentContext()); }

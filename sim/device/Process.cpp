#include "sim/device/Process.h"

#include "sim/device/Device.h"

#include <cstdio>
#include <cstdlib>

namespace {
thread_local Process* currentProcessPtr = nullptr;

void publish(Process* p);
}  // namespace

constinit thread_local host::detail::CurrentSlots host::detail::currentSlots;

Process::Process(sim::Device& device, sim::Identity identity, int pid)
    : device_(device), identity_(std::move(identity)), pid_(pid), localCenter_(std::make_unique<sim::LocalCenter>()) {}

Process::~Process() {
    // Everything the process owned goes at once, whatever its reference
    // counts say: releases become no-ops and nothing is called back.
    Scope in(*this);
    tearingDown_ = true;
    slotView_.clear();
    publishSlots();
    slots_.clear();
    localCenter_.reset();
    pool_.clear();
    while (live_) {
        Object* o = live_;
        live_ = o->nextLive;
        o->owner = nullptr;
        o->deallocating = true;
        sim::deleteObject(o);
    }
    liveCount_ = 0;
}

void Process::adopt(Object* object) {
    object->owner = this;
    object->prevLive = nullptr;
    object->nextLive = live_;
    if (live_) live_->prevLive = object;
    live_ = object;
    ++liveCount_;
}

void Process::forget(Object* object) {
    if (object->prevLive) object->prevLive->nextLive = object->nextLive;
    else if (live_ == object) live_ = object->nextLive;
    if (object->nextLive) object->nextLive->prevLive = object->prevLive;
    object->prevLive = object->nextLive = nullptr;
    object->owner = nullptr;
    --liveCount_;
}

void Process::drainPool() {
    Scope in(*this);
    // Releasing may autorelease more; drain until empty.
    while (!pool_.empty()) {
        std::vector<id> batch;
        batch.swap(pool_);
        for (id o : batch) host::release(o);
    }
}

host::SlotBase* Process::installSlot(std::size_t key, std::unique_ptr<host::SlotBase> slot) {
    if (key >= slots_.size()) slots_.resize(key + 1);
    auto& place = slots_[key];
    place = std::move(slot);
    if (!tearingDown_) {
        if (key >= slotView_.size()) slotView_.resize(key + 1);
        slotView_[key] = place.get();
        publishSlots();
    }
    return place.get();
}

void Process::publishSlots() {
    if (currentProcessPtr == this) host::detail::currentSlots = {slotView_.data(), slotView_.size()};
}

void Process::run(const std::function<void()>& work) {
    {
        Scope in(*this);
        work();
    }
    if (active_ == 0) drainPool();
    device_.settle();
}

Process* Process::current() { return currentProcessPtr; }

Process::Scope::Scope(Process& p) : previous_(currentProcessPtr) {
    currentProcessPtr = &p;
    ++p.active_;
    publish(&p);
}

Process::Scope::~Scope() {
    --currentProcessPtr->active_;
    currentProcessPtr = previous_;
    publish(previous_);
}

namespace {
void publish(Process* p) {
    if (p) p->publishSlots();
    else host::detail::currentSlots = {};
}
}  // namespace

Process& currentProcess() {
    if (!currentProcessPtr) {
        std::fprintf(stderr, "host: code ran outside any process (missing Process::Scope)\n");
        std::abort();
    }
    return *currentProcessPtr;
}

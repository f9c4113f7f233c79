/*
 * Tracks which process the code on this thread runs in and what that process owns. A Scope swaps
 * the thread's current process and publishes that process's slot view to
 * host::detail::currentSlots, restoring the previous process on exit. Each process keeps its live
 * objects in a doubly linked list through adopt and forget, and at teardown frees them all
 * whatever their reference counts say.
 */
#include "sim/runtime/ProcessContext.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

constinit thread_local sim::ProcessContext* sim::detail::currentProcess = nullptr;

namespace {
using sim::detail::currentProcess;

void publish(sim::ProcessContext* p) {
    if (p) p->publishSlots();
    else host::detail::currentSlots = {};
}
}  // namespace

constinit thread_local host::detail::CurrentSlots host::detail::currentSlots;

namespace sim {

ProcessContext::ProcessContext() {
    static std::atomic<std::uint64_t> serials{0};
    // Serials start at 1 and count across all processes, so a published number is never reused.
    serial_ = serials.fetch_add(1, std::memory_order_relaxed) + 1;
}

void ProcessContext::beginTearDown() {
    // The view is emptied and published before the slots are destroyed, so readers of the current
    // slots cannot reach a freed slot.
    tearingDown_ = true;
    slotView_.clear();
    publishSlots();
    slots_.clear();
}

void ProcessContext::freeObjects() {
    // Pending autoreleases are dropped unreleased; each object is unhooked and marked
    // deallocating, so releases from destructors return early and forget is never called.
    pool_.clear();
    while (live_) {
        Object* o = live_;
        live_ = o->nextLive;
        o->owner = nullptr;
        o->deallocating = true;
        deleteObject(o);
    }
    liveCount_ = 0;
}

void ProcessContext::adopt(Object* object) {
    object->owner = this;
    object->prevLive = nullptr;
    object->nextLive = live_;
    if (live_) live_->prevLive = object;
    live_ = object;
    ++liveCount_;
}

void ProcessContext::forget(Object* object) {
    // The head has no previous object, so it is unlinked by moving live_ on.
    if (object->prevLive) object->prevLive->nextLive = object->nextLive;
    else if (live_ == object) live_ = object->nextLive;
    if (object->nextLive) object->nextLive->prevLive = object->prevLive;
    object->prevLive = object->nextLive = nullptr;
    object->owner = nullptr;
    --liveCount_;
}

void ProcessContext::drainPool() {
    Scope in(*this);
    // Releasing may autorelease more; drain until empty.
    while (!pool_.empty()) {
        std::vector<id> batch;
        batch.swap(pool_);
        for (id o : batch) host::release(o);
    }
}

host::SlotBase* ProcessContext::installSlot(std::size_t key, std::unique_ptr<host::SlotBase> slot) {
    if (key >= slots_.size()) slots_.resize(key + 1);
    auto& place = slots_[key];
    place = std::move(slot);
    // During teardown a slot is stored but not published.
    if (!tearingDown_) {
        if (key >= slotView_.size()) slotView_.resize(key + 1);
        slotView_[key] = place.get();
        publishSlots();
    }
    return place.get();
}

void ProcessContext::publishSlots() {
    if (currentProcess == this) host::detail::currentSlots = {slotView_.data(), slotView_.size(), serial_};
}

ProcessContext::Scope::Scope(ProcessContext& p) : previous_(currentProcess) {
    currentProcess = &p;
    ++p.active_;
    publish(&p);
}

ProcessContext::Scope::~Scope() {
    --currentProcess->active_;
    currentProcess = previous_;
    publish(previous_);
}

ProcessContext& currentContext() {
    if (!currentProcess) {
        std::fprintf(stderr, "host: code ran outside any process (missing Process::Scope)\n");
        std::abort();
    }
    return *currentProcess;
}

}  // namespace sim

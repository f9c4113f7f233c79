/*
 * Runs the simulated device, which owns the file system view, the installed libraries and
 * frameworks, the processes, the notification bus and the main-queue tasks. launch builds a
 * process and, inside it, installs framework classes, runs the matching library initialisers and
 * then the frameworks' launch work. Bus deliveries and scheduled tasks run through the process
 * that registered them, and they are dropped when that process is destroyed. A termination or
 * relaunch asked for while process code is on the stack waits in pendingEnds_ until settle finds
 * no process active.
 */
#include "sim/device/Device.h"

#include "common/Send.h"
#include "sim/foundation/Notification.h"

#include <algorithm>
#include <fstream>

namespace sim {

Device::Device(DeviceOptions options) : options_(std::move(options)) {
    // A read-only device never creates its folder; the DeviceFiles constructor then throws if the
    // root cannot be opened.
    if (!options_.readOnly) std::filesystem::create_directories(options_.root);
    files_ = std::make_unique<DeviceFiles>(options_.root);
    files_->setReadOnly(options_.readOnly);
}

Device::~Device() {
    // Later processes first, so that nothing outlives what it might reach.
    while (!processes_.empty()) destroy(*processes_.back());
}

std::filesystem::path Device::hostPath(const std::string& devicePath) const {
    // Normalised from the device's root, where ".." stops: no path leaves the device.
    auto p = (std::filesystem::path("/") / devicePath).lexically_normal();
    return options_.root / p.relative_path();
}

void Device::installLibrary(LibraryImage image) {
    // A library at the same path is replaced, and the new one moves to the end of the load order.
    std::erase_if(libraries_, [&](const LibraryImage& l) { return l.path == image.path; });
    libraries_.push_back(std::move(image));
}

const LibraryImage* Device::library(const std::string& path) const {
    for (const auto& l : libraries_)
        if (l.path == path) return &l;
    return nullptr;
}

void Device::installAddOn(const std::string& name) {
    addOns_.insert(name);
    std::string file = std::string(kInjectionLibraryFolder) + name + ".dylib";
    // An empty file is written only when nothing exists at that path, so an existing library file
    // is kept.
    if (!files().status(file)) files().write(file, {});
}

void Device::addFramework(Framework framework) { frameworks_.push_back(std::move(framework)); }

Process& Device::launch(Identity identity) {
    // Pids start at 100 and only ever increase, so a pid is not reused during the device's life.
    auto owned = std::make_unique<Process>(*this, std::move(identity), nextPid_++);
    Process& p = *owned;
    processes_.push_back(std::move(owned));
    // Everything runs inside the new process in this order: framework classes, then library
    // initialisers, then the frameworks' launch work.
    p.run([&] {
        for (const auto& f : frameworks_)
            if (f.livesIn(*this, p.identity())) f.install(p.runtime());
        load(p);
        for (const auto& f : frameworks_)
            if (f.didLaunch && f.livesIn(*this, p.identity())) f.didLaunch(p);
    });
    return p;
}

void Device::load(Process& p) {
    for (const auto& lib : libraries_) {
        // A library with no filter is never injected at launch.
        if (!lib.filter || !lib.filter(p.identity())) continue;
        p.loadedLibraries().push_back(lib.name);
        for (auto init : lib.initialisers) init();
    }
}

bool Device::anyActive() const {
    return std::any_of(processes_.begin(), processes_.end(), [](const auto& p) { return p->activeScopes() > 0; });
}

void Device::terminate(Process& process) {
    // Code of this process is on the stack, so destroying it now would free it under that code;
    // the end waits for settle instead.
    if (process.activeScopes() > 0) {
        pendingEnds_.emplace_back(process.pid(), false);
        return;
    }
    destroy(process);
}

void Device::relaunch(Process& process) {
    // Unlike terminate, a relaunch waits while any process at all is running code.
    if (process.activeScopes() > 0 || anyActive()) {
        pendingEnds_.emplace_back(process.pid(), true);
        return;
    }
    Identity identity = process.identity();
    destroy(process);
    launch(std::move(identity));
}

namespace {
constexpr const char* kWillResignActive = "UIApplicationWillResignActiveNotification";
constexpr const char* kDidEnterBackground = "UIApplicationDidEnterBackgroundNotification";
constexpr const char* kWillEnterForeground = "UIApplicationWillEnterForegroundNotification";
constexpr const char* kDidBecomeActive = "UIApplicationDidBecomeActiveNotification";
}  // namespace

void Device::sendToBackground(Process& process) {
    // Only applications are suspended; any other process, or one already suspended, is left as it
    // is.
    if (process.suspended() || !process.identity().isApplication) return;
    // The notifications are posted before the suspension flag is set, so the process still runs
    // while it hears them.
    process.run([] {
        host::localPost(kWillResignActive);
        host::localPost(kDidEnterBackground);
    });
    process.setSuspended(true);
}

void Device::bringToForeground(Process& process) {
    if (!process.suspended()) return;
    // The flag is cleared before posting, so the process is no longer marked suspended while its
    // foreground notifications run.
    process.setSuspended(false);
    process.run([] {
        host::localPost(kWillEnterForeground);
        host::localPost(kDidBecomeActive);
    });
}

void Device::settle() {
    // Also called at the end of post; it does nothing while any process still runs code.
    if (anyActive()) return;
    while (!pendingEnds_.empty()) {
        const int pid = pendingEnds_.front().first;
        const bool again = pendingEnds_.front().second;
        // Each entry is taken in request order and removed before acting, so ends queued during a
        // relaunch are picked up by this same loop.
        pendingEnds_.erase(pendingEnds_.begin());
        auto it = std::find_if(processes_.begin(), processes_.end(), [&](const auto& p) { return p->pid() == pid; });
        // A pid that is already gone, for example one ended twice, is skipped.
        if (it == processes_.end()) continue;
        Identity identity = (*it)->identity();
        destroy(**it);
        if (again) launch(std::move(identity));
    }
}

void Device::destroy(Process& p) {
    int pid = p.pid();
    // The process's observers, object observers and pending tasks go with it, so no later post or
    // advance calls into it.
    for (auto& [key, list] : observers_) std::erase_if(list, [&](const Observer& o) { return o.pid == pid; });
    std::erase_if(objectObservers_, [&](const ObjectObserver& o) { return o.pid == pid; });
    std::erase_if(tasks_, [&](const Task& t) { return t.pid == pid; });
    auto it = std::find_if(processes_.begin(), processes_.end(), [&](const auto& q) { return q.get() == &p; });
    if (it == processes_.end()) return;
    std::unique_ptr<Process> owned = std::move(*it);
    processes_.erase(it);
    // The process is removed from the list before it is destroyed, so find and isRunning no longer
    // see it while its destructor runs.
    owned.reset();
}

std::vector<Process*> Device::processes() const {
    std::vector<Process*> out;
    for (const auto& p : processes_) out.push_back(p.get());
    return out;
}

Process* Device::find(const std::string& bundleIdentifier) const {
    for (const auto& p : processes_)
        if (p->identity().bundleIdentifier == bundleIdentifier) return p.get();
    return nullptr;
}

Process* Device::findByName(const std::string& name) const {
    for (const auto& p : processes_)
        if (p->identity().name == name) return p.get();
    return nullptr;
}

bool Device::isRunning(const Process* p) const {
    return std::any_of(processes_.begin(), processes_.end(), [&](const auto& q) { return q.get() == p; });
}

void Device::observe(bool distributed, const std::string& name, host::CenterCallback callback) {
    observers_[{distributed, name}].push_back(Observer{currentProcess().pid(), callback});
}

void Device::observeObject(id observer, SEL method, std::optional<std::string> name) {
    if (!observer || !method) return;
    objectObservers_.push_back(ObjectObserver{currentProcess().pid(), WeakRef(observer), method, std::move(name)});
}

// Runs `work` inside the process `pid`, unless it is gone or suspended.
void Device::runIn(int pid, const std::function<void()>& work) {
    auto p = std::find_if(processes_.begin(), processes_.end(), [&](const auto& q) { return q->pid() == pid; });
    // A suspended process simply misses the work; nothing is queued for it.
    if (p == processes_.end() || (*p)->suspended()) return;
    Process& target = **p;
    {
        Process::Scope in(target);
        work();
    }
    // The pool is drained only when this was the outermost scope, not when the work was nested
    // inside other code of the same process.
    if (target.activeScopes() == 0) target.drainPool();
}

void Device::deliverToObjects(const std::string& name) {
    // Iterates a copy, so observers added or removed by the callbacks take effect only from the
    // next post.
    std::vector<ObjectObserver> snapshot = objectObservers_;
    for (const ObjectObserver& o : snapshot) {
        // An observer with no name hears every distributed name.
        if (o.name && *o.name != name) continue;
        runIn(o.pid, [&] {
            // A deallocated observer's weak reference yields null, and that observer is skipped.
            if (id observer = o.observer.get()) send<void>(observer, o.method, makeNotification(name));
        });
    }
}

void Device::post(bool distributed, const std::string& name) {
    // Logged before delivery, including posts that no one observes.
    postLog_.push_back((distributed ? "distributed:" : "darwin:") + name);
    if (auto it = observers_.find({distributed, name}); it != observers_.end()) {
        // Copied, like the snapshot in deliverToObjects, so that callbacks may change the observer
        // lists.
        std::vector<Observer> snapshot = it->second;
        for (const Observer& o : snapshot) runIn(o.pid, [&] { o.callback(name.c_str()); });
    }
    // Object observers listen only on the distributed centre, so Darwin posts never reach them.
    if (distributed) deliverToObjects(name);
    settle();
}

void Device::schedule(Process& process, double delay, std::function<void()> work) {
    // A negative delay counts as zero, and seq keeps tasks that fall due at the same time in
    // scheduling order.
    tasks_.push_back(Task{options_.time + std::max(0.0, delay), taskSeq_++, process.pid(), std::move(work)});
}

void Device::advance(double seconds) {
    double target = options_.time + std::max(0.0, seconds);
    for (;;) {
        auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
            // Earliest time first, then the lowest seq.
            return a.time != b.time ? a.time < b.time : a.seq < b.seq;
        });
        // One task is taken at a time and the search is redone, so work scheduled by a running
        // task also runs in this call if it falls due by the target. Example: with the clock at
        // 100 and tasks at 101 and 102, advance(5) runs both in order and leaves the clock at 105.
        if (next == tasks_.end() || next->time > target) break;
        Task task = std::move(*next);
        tasks_.erase(next);
        // The clock never moves backwards here.
        options_.time = std::max(options_.time, task.time);
        auto p = std::find_if(processes_.begin(), processes_.end(), [&](const auto& q) { return q->pid() == task.pid; });
        // A task whose process has gone is dropped without running.
        if (p != processes_.end()) (*p)->run(task.work);
    }
    options_.time = target;
}

}  // namespace sim

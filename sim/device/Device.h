// A simulated device: a folder that holds its file system, a clock with a time
// zone, a main screen, the Darwin and distributed bus, the installed libraries
// and add-ons, and the processes running on it.
#pragma once

#include "common/Host.h"
#include "sim/device/DeviceFiles.h"
#include "sim/device/Process.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sim {

// A library the injection loader can put into processes, with the
// initialisers that run once, in order, when it loads.
struct LibraryImage {
    std::string name;  // "UmbraneXI"
    std::string path;  // "/Library/MobileSubstrate/DynamicLibraries/UmbraneXI.dylib"
    std::function<bool(const Identity&)> filter;
    std::vector<void (*)()> initialisers;
};

// Host frameworks: a framework installs its classes into the processes it
// lives in (UIKit everywhere, SpringBoard's private classes in SpringBoard).
struct Framework {
    std::string name;
    std::function<bool(const Device&, const Identity&)> livesIn;
    std::function<void(Runtime&)> install;
    // Runs inside the process after libraries loaded (for example SpringBoard
    // finishing its launch). Optional.
    std::function<void(Process&)> didLaunch;
};

// The injection loader's folder, where injected and add-on libraries live.
inline constexpr char kInjectionLibraryFolder[] = "/Library/MobileSubstrate/DynamicLibraries/";

struct DeviceOptions {
    std::filesystem::path root;  // the device's file system; must exist or be creatable
    std::string systemVersion = "11.3.1";
    CGSize screen{375, 667};
    double time = 1796256000;  // device clock, seconds since 1970 (UTC)
    int utcOffsetSeconds = 0;  // the device's time zone
    bool readOnly = false;     // looked at only: the folder must exist and is never written
};

class Device {
public:
    explicit Device(DeviceOptions options);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    // --- file system ---
    const std::filesystem::path& root() const { return options_.root; }
    // The host path of a device path ("/var/mobile/..." -> root/var/mobile/...),
    // for people and tests; the program itself reaches files through files().
    std::filesystem::path hostPath(const std::string& devicePath) const;
    const DeviceFiles& files() const { return *files_; }
    DeviceFiles& files() { return *files_; }

    // --- clock ---
    double now() const { return options_.time; }
    void setTime(double secondsSince1970) { options_.time = secondsSince1970; }
    int utcOffset() const { return options_.utcOffsetSeconds; }
    void setUtcOffset(int seconds) { options_.utcOffsetSeconds = seconds; }
    // Lets device time pass, running main-queue work that falls due, in order.
    void advance(double seconds);

    CGSize screenSize() const { return options_.screen; }
    void setScreenSize(CGSize s) { options_.screen = s; }
    const std::string& systemVersion() const { return options_.systemVersion; }
    void setSystemVersion(std::string v) { options_.systemVersion = std::move(v); }

    // --- software ---
    // Libraries that loadLibrary() finds, by device path (injected or not).
    void installLibrary(LibraryImage image);
    const LibraryImage* library(const std::string& path) const;
    // Add-ons present on the device ("StackXI", "Eclipse", "ColorFlow4", ...),
    // for frameworks whose classes exist only when their add-on is installed.
    // An add-on's library file ("<name>.dylib") lands in the injection
    // loader's folder, where software tests for its presence.
    void installAddOn(const std::string& name);
    bool hasAddOn(const std::string& name) const { return addOns_.count(name) != 0; }
    void addFramework(Framework framework);

    // --- processes ---
    // Starts a process: frameworks install their classes, the injection
    // loader loads every matching library (initialisers run once, in order),
    // then the frameworks' launch work runs.
    Process& launch(Identity identity);
    // Ends a process now, or at the end of the current event when code of
    // that process is running.
    void terminate(Process& process);
    // Ends `process` and launches a fresh one with the same identity.
    void relaunch(Process& process);
    // An application leaves the screen and is suspended: it runs no code, so
    // Darwin and distributed posts made meanwhile do not reach it. Brought
    // forward, it resumes and becomes active again (its local centre hears
    // "UIApplicationDidBecomeActiveNotification").
    void sendToBackground(Process& process);
    void bringToForeground(Process& process);
    std::vector<Process*> processes() const;
    Process* find(const std::string& bundleIdentifier) const;
    Process* findByName(const std::string& name) const;
    bool isRunning(const Process* p) const;

    // --- bus ---
    void observe(bool distributed, const std::string& name, host::CenterCallback callback);
    void post(bool distributed, const std::string& name);
    // An object observer of the distributed centre, for `name` or every name
    // (none); held weakly, sent `method` with a notification.
    void observeObject(id observer, SEL method, std::optional<std::string> name);
    // Every post made on the bus, in order, as "darwin:NAME" or "distributed:NAME".
    const std::vector<std::string>& postLog() const { return postLog_; }
    void clearPostLog() { postLog_.clear(); }

    // --- main queue ---
    void schedule(Process& process, double delay, std::function<void()> work);
    std::size_t pendingTasks() const { return tasks_.size(); }

    // Deferred terminations and relaunches; runs when no process code is active.
    void settle();

private:
    struct Observer {
        int pid;
        host::CenterCallback callback;
    };
    struct ObjectObserver {
        int pid;
        WeakRef observer;
        SEL method;
        std::optional<std::string> name;
    };
    void runIn(int pid, const std::function<void()>& work);
    void deliverToObjects(const std::string& name);
    struct Task {
        double time;
        std::uint64_t seq;
        int pid;
        std::function<void()> work;
    };
    void destroy(Process& p);
    void load(Process& p);
    bool anyActive() const;

    DeviceOptions options_;
    std::unique_ptr<DeviceFiles> files_;
    std::vector<std::unique_ptr<Process>> processes_;
    int nextPid_ = 100;
    std::vector<LibraryImage> libraries_;
    std::set<std::string> addOns_;
    std::vector<Framework> frameworks_;
    std::map<std::pair<bool, std::string>, std::vector<Observer>> observers_;
    std::vector<ObjectObserver> objectObservers_;
    std::vector<std::string> postLog_;
    std::vector<Task> tasks_;
    std::uint64_t taskSeq_ = 0;
    std::vector<std::pair<int, bool>> pendingEnds_;  // pid, relaunch
};

}  // namespace sim

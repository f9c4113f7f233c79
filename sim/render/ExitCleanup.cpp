/*
 * Keeps a fixed table of sixteen slots, each holding a process group and a folder, and undoes
 * every slot in use when the process exits or gets one of five termination signals. hold installs
 * the signal handlers and the atexit hook on first use, then claims a free slot under a mutex;
 * setGroup and release change a slot later. The fields runAll reads are atomics or a fixed buffer,
 * so it walks the table from a signal handler without taking the lock, and removal uses only
 * descriptor-relative system calls.
 */
#include "sim/render/ExitCleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace render::cleanup {

namespace {

constexpr int kSlots = 16;
constexpr std::size_t kPathBytes = 4096;

struct Slot {
    std::atomic<bool> used{false};
    std::atomic<pid_t> group{0};
    char folder[kPathBytes] = {};
};

Slot slots[kSlots];
std::mutex claiming;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];

// Removes a tree with calls a signal handler may make. Passes repeat while
// they remove something (a listing read during removal may skip entries);
// an entry that cannot be removed ends them instead of looping for ever.
bool removeBelow(int at, const char* name, int depth) {
    // O_NOFOLLOW makes a link fail to open as a folder, so the link itself is unlinked rather than
    // followed; anything else that is not a folder is unlinked the same way.
    int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return ::unlinkat(at, name, 0) == 0;
    alignas(8) char buffer[4096];
    for (bool again = true; again;) {
        again = false;
        ::lseek(fd, 0, SEEK_SET);
        for (long n; (n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer)) > 0;) {
            for (long offset = 0; offset < n;) {
                auto* entry = reinterpret_cast<dirent64*>(buffer + offset);
                offset += entry->d_reclen;
                const char* child = entry->d_name;
                if (std::strcmp(child, ".") == 0 || std::strcmp(child, "..") == 0) continue;
                // Children deeper than 64 levels are left in place, so their parent stays and its
                // own removal fails.
                if (::unlinkat(fd, child, 0) == 0 || (depth < 64 && removeBelow(fd, child, depth + 1)))
                    again = true;
            }
        }
    }
    ::close(fd);
    return ::unlinkat(at, name, AT_REMOVEDIR) == 0;
}

void onSignal(int signal, siginfo_t* info, void* context) {
    // errno is restored before chaining, because cleanup's calls overwrite it and the interrupted
    // code may be reading it.
    int saved = errno;
    runAll();
    errno = saved;
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        if (kSignals[i] != signal) continue;
        const struct sigaction& before = previous[i];
        if (before.sa_flags & SA_SIGINFO) {
            if (before.sa_sigaction) before.sa_sigaction(signal, info, context);
            return;
        }
        if (before.sa_handler == SIG_IGN) return;
        if (before.sa_handler != SIG_DFL) {
            before.sa_handler(signal);
            return;
        }
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Runs at exit(), so slots never released are also undone on an ordinary exit.
void onExit() { runAll(); }

// Installs the handlers once, keeping what was there before to call after.
void installHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = &onSignal;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        // All five signals are blocked while the handler runs, so a second one cannot start
        // cleanup over the first.
        for (int s : kSignals) sigaddset(&action.sa_mask, s);
        for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
            ::sigaction(kSignals[i], &action, &previous[i]);
        std::atexit(&onExit);
    });
}

}  // namespace

int hold(pid_t group, const char* folder) {
    std::size_t length = folder ? std::strlen(folder) : 0;
    // Example: a 4096-byte path is refused, since the buffer also needs room for the terminating
    // zero.
    if (length >= kPathBytes) return -1;
    installHandlers();
    std::lock_guard guard(claiming);
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = slots[i];
        if (slot.used.load()) continue;
        slot.group.store(group);
        if (length) std::memcpy(slot.folder, folder, length);
        slot.folder[length] = 0;
        // Set only after the group and folder are written, so runAll never sees a claimed slot
        // half filled.
        slot.used.store(true);
        return i;
    }
    // Reached when all sixteen slots are in use.
    return -1;
}

void setGroup(int slot, pid_t group) {
    if (slot >= 0 && slot < kSlots) slots[slot].group.store(group);
}

void release(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    std::lock_guard guard(claiming);
    slots[slot].used.store(false);
    slots[slot].group.store(0);
    slots[slot].folder[0] = 0;
}

void runAll() {
    for (Slot& slot : slots) {
        if (!slot.used.load()) continue;
        pid_t group = slot.group.load();
        // A negative pid signals the whole group. Every group is killed before any folder is
        // removed, so nothing is still writing into a folder while it goes.
        if (group > 0) ::kill(-group, SIGKILL);
    }
    for (Slot& slot : slots)
        if (slot.used.load() && slot.folder[0]) removeTree(slot.folder);
}

void removeTree(const char* path) { removeBelow(AT_FDCWD, path, 0); }

}  // namespace render::cleanup

/*
 * Launches one process per scene host when constructed and keeps each scene's built window
 * retained, keyed by scene name together with the pid of the process that built it, so a window is
 * rebuilt only after its process changed. tree lays out a scene's window and reads it inside its
 * process, and picture paints that tree. toggle flips dark mode in one of two ways: through the
 * switch-panel switch (or, without one, by replaying its broadcast sequence from SpringBoard), or
 * by tapping the Control Center module. Either way it then advances device time so deferred work
 * runs. summary reports, for each process, the libraries loaded, their hook groups and its count
 * of themed listeners.
 */
#include "cli/Session.h"

#include "cli/DeviceFolder.h"
#include "cli/Failure.h"
#include "common/ChangeListener.h"
#include "common/Host.h"
#include "common/NotificationNames.h"
#include "common/Send.h"
#include "common/SettingsFile.h"
#include "common/SettingsPaths.h"
#include "loader/DeviceImage.h"
#include "sim/apps/ChatKit.h"
#include "sim/controlcenter/ControlCenter.h"
#include "sim/device/Identities.h"
#include "sim/render/ViewTreeReader.h"
#include "sim/switchpanel/SwitchPanel.h"
#include "system/UmbraneXI.h"
#include "applications/UmbraneApplications.h"
#include "sim/uikit/View.h"

#include <sstream>

namespace cli {

namespace {

using names::kApplicationsDisable;
using names::kApplicationsEnable;
using names::kDarkModeTurnedOff;
using names::kDarkModeTurnedOn;
constexpr const char* kSwitchIdentifier = loader::kUmbraneSwitch;
constexpr const char* kModuleIdentifier = loader::kUmbraneModule;
constexpr const char* kSettings = prefs::kSettingsFile;

// A linear search over the running processes; nullptr when none has that pid, as after a process
// ended.
Process* byPid(sim::Device& device, int pid) {
    for (Process* p : device.processes())
        if (p->pid() == pid) return p;
    return nullptr;
}

// "enabled" of the settings file, read with the same conversions as the
// toggles and the libraries (on when missing).
bool settingsSayDark() {
    return prefs::boolForKey(prefs::settingsDictionary(kSettings), prefs::key::kEnabled, true);
}

// The switch-panel switch's own sequence, for a device without the switch.
void broadcast(bool on) {
    // Takes the target state, not a flip, so the caller decides the direction from the settings
    // file.
    host::distributedPost(on ? kDarkModeTurnedOn : kDarkModeTurnedOff);
    prefs::setValueInFile(kSettings, prefs::key::kEnabled, on);
    host::setPreferenceValue(prefs::kDarkModePreferenceKey, on, prefs::kPreferenceDomain);
    host::darwinPost(on ? kApplicationsEnable : kApplicationsDisable);
}

}  // namespace

// The Application host always maps to the demo application under the name given here; a value
// outside the switch falls through to an empty identity.
sim::Identity identityFor(scenes::Host host) {
    switch (host) {
        case scenes::Host::SpringBoard: return sim::identities::springBoard();
        case scenes::Host::Widget: return sim::identities::weatherWidget();
        case scenes::Host::Settings: return sim::identities::settingsApp();
        case scenes::Host::Application: {
            return sim::identities::application(kDemoApplication, "Journal");
        }
        case scenes::Host::Messages: return sim::chatkit::messagesApp();
        case scenes::Host::Browser: return sim::identities::browser();
    }
    return {};
}

Session::Session(sim::Device& device) : device_(device) {
    // Every host is launched up front, so each scene's process already runs before the first
    // request; launched() starts one again only if it is gone.
    for (auto host : {scenes::Host::SpringBoard, scenes::Host::Widget, scenes::Host::Settings,
                      scenes::Host::Application, scenes::Host::Messages,
                      scenes::Host::Browser})
        device_.launch(identityFor(host));
}

Session::~Session() {
    // Each retained window is released inside the process that owns it; a window whose process no
    // longer exists is skipped.
    for (auto& [name, kept] : kept_) {
        Process* p = byPid(device_, kept.pid);
        if (!p) continue;  // the process ended and took its objects with it
        p->run([&] { host::release(kept.object); });
    }
}

Process& Session::process(scenes::Host host) { return launched(identityFor(host)); }

Process& Session::process(const scenes::Scene& scene) {
    return scene.application ? launched(scene.application()) : process(scene.host);
}

Process& Session::launched(const sim::Identity& identity) {
    // Finds a running process by bundle identifier and launches only when none runs, so repeated
    // calls return the same process.
    Process* p = device_.find(identity.bundleIdentifier.value_or(""));
    if (!p) p = &device_.launch(identity);
    return *p;
}

id Session::window(const scenes::Scene& scene) {
    Process& p = process(scene);
    auto it = kept_.find(scene.name);
    // A relaunched process has a new pid, so a window kept from its predecessor is not reused but
    // replaced by a freshly built one.
    if (it != kept_.end() && it->second.pid == p.pid()) return it->second.object;
    id window = nullptr;
    // Built at the current screen size and retained on the process's side; the destructor balances
    // this retain with a release.
    p.run([&] { window = host::retain(scene.build(device_.screenSize())); });
    kept_[scene.name] = Kept{p.pid(), window};
    return window;
}

namespace {

// The screen is shown again: every view lays out once more.
void needsLayoutEverywhere(id view) {
    // Marking every view, not just those already dirty, makes the layoutIfNeeded that follows lay
    // out the whole tree before it is read.
    send<void>(view, "setNeedsLayout");
    for (const auto& sub : sim::viewObject(view)->subviews) needsLayoutEverywhere(sub.get());
}

}  // namespace

render::Node Session::tree(const scenes::Scene& scene) {
    id win = window(scene);
    render::Node tree;
    process(scene).run([&] {
        needsLayoutEverywhere(win);
        send<void>(win, "layoutIfNeeded");
        tree = render::readViewTree(win);
    });
    return tree;
}

render::Picture Session::picture(const scenes::Scene& scene, const render::PaintOptions& options) {
    // Reads and paints a fresh tree on each call; nothing is cached here.
    return render::paint(tree(scene), device_.screenSize(), options);
}

std::string Session::toggle(Via via) {
    if (via == Via::Switch) {
        // The switch-panel service runs as its own process; a flip asks the
        // switch for its state and applies the opposite.
        if (sim::switchpanel::flip(device_, kSwitchIdentifier)) {
            // One simulated second lets the flip's deferred work finish before the caller reads
            // the state.
            device_.advance(1.0);
            return "flipped the Umbrane switch in the switch panel";
        }
        // Reads the file inside SpringBoard and broadcasts the opposite: a file with no "enabled"
        // reads as on, so the broadcast turns dark mode off.
        process(scenes::Host::SpringBoard).run([] { broadcast(!settingsSayDark()); });
        device_.advance(1.0);
        return "flipped dark mode the way the switch-panel switch does (the device has no switch)";
    }
    // Control Center opens in SpringBoard (loading its module bundles on first
    // use) and the touch goes to the module, whose own state decides.
    process(scenes::Host::SpringBoard);
    if (!sim::controlcenter::tapModule(device_, kModuleIdentifier)) {
        // A failed tap is told apart by scanning SpringBoard's module list: a missing module and a
        // module that ignored the touch get different messages.
        bool installed = false;
        process(scenes::Host::SpringBoard).run([&] {
            for (const auto& module : sim::controlcenter::modules())
                installed = installed || module.identifier == kModuleIdentifier;
        });
        throw Failure(installed ? "the Umbrane module in Control Center took no touch"
                                : "the device has no Umbrane module in Control Center");
    }
    // The module refreshes 0.155 s after a tap; give deferred work its time.
    device_.advance(1.0);
    return "tapped the Umbrane module in Control Center";
}

std::string applicationLibraryVerdict(Process& process) {
    umbraneapps::InstalledGroup group = umbraneapps::InstalledGroup::None;
    process.run([&] { group = umbraneapps::installedGroup(); });
    // Main and Messages are admitted; None, like any value not listed, falls through to "not
    // admitted".
    switch (group) {
        case umbraneapps::InstalledGroup::Main: return "admitted, main group";
        case umbraneapps::InstalledGroup::Messages: return "admitted, Messages group";
        case umbraneapps::InstalledGroup::None: break;
    }
    return "not admitted, no hook group";
}

// One line per process: a process with only UmbraneXI loaded, hook groups 1 and 2, and 2 + 1
// observers reads "NAME: loaded UmbraneXI (hook groups 1 2); 3 objects themed".
std::vector<std::string> Session::summary() {
    std::vector<std::string> lines;
    for (Process* p : device_.processes()) {
        std::ostringstream line;
        line << p->identity().name << ": ";
        const auto& libs = p->loadedLibraries();
        if (libs.empty()) line << "no library loaded";
        for (std::size_t i = 0; i < libs.size(); ++i) {
            line << (i ? ", " : "loaded ") << libs[i];
            // UmbraneApplications gets its verdict and skips the hook-group query; libraries other
            // than these two are listed without a parenthesis.
            if (libs[i] == "UmbraneApplications") {
                line << " (" << applicationLibraryVerdict(*p) << ")";
                continue;
            }
            if (libs[i] != "UmbraneXI") continue;
            std::vector<int> groups;
            p->run([&] { groups = umbranexi::installedGroups(); });
            line << (groups.empty() ? " (no hook groups" : " (hook groups");
            for (int g : groups) line << " " << g;
            line << ")";
        }
        // The themed count sums the local center's observers of both notification names.
        std::size_t listeners = p->localCenter().observerCount(listener::kDarkModeChanged) +
                                p->localCenter().observerCount(listener::kEnableNotification);
        line << "; " << listeners << " objects themed";
        lines.push_back(line.str());
    }
    return lines;
}

}  // namespace cli

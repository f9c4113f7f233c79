/*
 * Runs inside the switch-panel service process and also drives it from outside. Per-process state
 * holds the loaded switches, each an identifier with a retained data-source object; didLaunch
 * fills it from the switches directory, and title, state and applyState look a switch up by
 * identifier and send its data source the shared selectors. The outside calls find or launch the
 * service and run those in-process functions inside it, so the switches they see are the service's
 * own.
 */
#include "sim/switchpanel/SwitchPanel.h"

#include "common/Foundation.h"
#include "common/SwitchPanel.h"
#include "sim/device/Identities.h"
#include "sim/device/Bundle.h"

namespace sim::switchpanel {

namespace {

struct Switch {
    std::string identifier;
    Strong dataSource;
};

struct Panel : host::SlotBase {
    std::vector<Switch> switches;
};

Panel& panel() { return host::processState<Panel>(); }

// Linear search by identifier; null for an unknown one. The pointer points into the vector, so a
// later push_back can invalidate it.
const Switch* find(const std::string& identifier) {
    for (const Switch& s : panel().switches)
        if (s.identifier == identifier) return &s;
    return nullptr;
}

// One data source per bundle, made from its principal class; a bundle
// without an identifier or a class is skipped.
void loadSwitch(const std::string& path) {
    id bundle = send<id>(host::lookUpClass("NSBundle"), sel("bundleWithPath:"), ns::string(path));
    std::string identifier = ns::utf8(send<id>(bundle, sel("bundleIdentifier")));
    Class cls = send<Class>(bundle, sel("principalClass"));
    // A bundle whose identifier is already loaded is ignored, so the first bundle found with an
    // identifier wins.
    if (identifier.empty() || !cls || find(identifier)) return;
    id dataSource = send<id>(send<id>(cls, sel("alloc")), sel("init"));
    // The +1 from alloc/init is adopted, so the panel holds the only reference it makes.
    panel().switches.push_back({identifier, Strong::adopt(dataSource)});
}

}  // namespace

Identity identity() { return identities::service("com.apple.switchpanel", "SwitchPanel"); }

bool livesIn(const Device&, const Identity& candidate) {
    return candidate.bundleIdentifier == identity().bundleIdentifier;
}

void didLaunch(Process&) {
    for (const std::string& path : bundlesIn(kSwitchesDirectory)) loadSwitch(path);
}

std::vector<std::string> switchIdentifiers() {
    std::vector<std::string> out;
    for (const Switch& s : panel().switches) out.push_back(s.identifier);
    return out;
}

std::optional<std::string> title(const std::string& identifier) {
    const Switch* s = find(identifier);
    if (!s) return std::nullopt;
    return ns::utf8(send<id>(s->dataSource.get(), sel(::switchpanel::kTitleForIdentifier), ns::string(identifier)));
}

std::optional<bool> state(const std::string& identifier) {
    const Switch* s = find(identifier);
    if (!s) return std::nullopt;
    // Any value other than kSwitchStateOn, including unexpected ones, reads as off.
    return send<long>(s->dataSource.get(), sel(::switchpanel::kStateForIdentifier), ns::string(identifier)) ==
           ::switchpanel::kSwitchStateOn;
}

bool applyState(const std::string& identifier, bool on) {
    const Switch* s = find(identifier);
    if (!s) return false;
    long requested = on ? ::switchpanel::kSwitchStateOn : ::switchpanel::kSwitchStateOff;
    send<void>(s->dataSource.get(), sel(::switchpanel::kApplyStateForIdentifier), requested, ns::string(identifier));
    return true;
}

Process& service(Device& device) {
    if (Process* p = device.find(*identity().bundleIdentifier)) return *p;
    return device.launch(identity());
}

bool flip(Device& device, const std::string& identifier) {
    bool known = false;
    // The lambda runs in the service process, so state and applyState read that process's switches
    // rather than the caller's.
    service(device).run([&] {
        std::optional<bool> shown = state(identifier);
        // applyState runs only when a state was found, and requests its opposite: a switch
        // reported on is sent a request for off, and an unknown switch leaves `known` false.
        known = shown && applyState(identifier, !*shown);
    });
    return known;
}

std::optional<bool> state(Device& device, const std::string& identifier) {
    std::optional<bool> out;
    // Stays empty when the identifier is unknown to the service.
    service(device).run([&] { out = state(identifier); });
    return out;
}

}  // namespace sim::switchpanel

/*
 * Lets SpringBoard's _UIRemoteView show a view that lives in another process. presentRemoteContent
 * runs inside the owner to create a view controller, keep it in per-process state and return its
 * view. makeRemoteView records the owner's pid and that view. remoteContentOf turns the pid back
 * into a live process on every use, so content from an ended process yields nothing.
 * layoutSubviews then sizes and lays out that view inside its own process.
 */
#include "sim/extensions/RemoteView.h"

#include "common/Host.h"
#include "sim/device/Device.h"
#include "sim/uikit/Support.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

namespace {

constexpr const char* kClass = "_UIRemoteView";

RemoteViewObject* R(id self) { return as<RemoteViewObject>(self); }

// The view controllers an extension process presents to its host.
struct PresentedContent : host::SlotBase {
    std::vector<Strong> controllers;
};

// Linear search over the device's processes; a pid with no live process gives null.
Process* processWithPid(const Device& device, int pid) {
    for (Process* p : device.processes())
        if (p->pid() == pid) return p;
    return nullptr;
}

void markForLayout(id view) {
    // The selectors are looked up once and reused across every recursive call.
    static SEL setNeedsLayout = sel("setNeedsLayout"), subviews = sel("subviews");
    send<void>(view, setNeedsLayout);
    // Marks the whole subtree, so the layoutIfNeeded that follows reaches every descendant and not
    // only the root view.
    for (id sub : ns::items(send<id>(view, subviews))) markForLayout(sub);
}

// The extension lays its view out at the size its host gives it.
void layoutSubviews(id self, SEL cmd) {
    superSend<void>(kClass, self, cmd);
    RemoteContent remote = remoteContentOf(self);
    if (!remote.view) return;
    CGSize size = R(self)->bounds().size;
    // The content view is sized and laid out inside its owning process's Scope, not in
    // SpringBoard's.
    Process::Scope in(*remote.process);
    send<void>(remote.view, sel("setFrame:"), CGRect{{0, 0}, size});
    markForLayout(remote.view);
    send<void>(remote.view, sel("layoutIfNeeded"));
}

}  // namespace

void installRemoteViews(Runtime& rt) {
    ClassBuilder<RemoteViewObject>(rt, kClass, "UIView").method("layoutSubviews", &layoutSubviews);
}

id presentRemoteContent(Process& owner, const std::function<id()>& make) {
    id view = nullptr;
    owner.run([&] {
        id controller = make();
        if (!controller) return;
        // Storing the controller in process state holds it until the process ends, so the returned
        // view stays valid while a remote view points at it.
        host::processState<PresentedContent>().controllers.emplace_back(controller);
        // Runs a non-animated appearance transition, so the controller has appeared before its
        // view is handed out.
        send<void>(controller, sel("beginAppearanceTransition:animated:"), true, false);
        send<void>(controller, sel("endAppearanceTransition"));
        view = send<id>(controller, sel("view"));
    });
    return view;
}

id makeRemoteView(Process& owner, id content) {
    id view = host::make(kClass);
    // Only a runtime with _UIRemoteView registered can make one; anywhere else this throws and
    // names the current process.
    if (!view)
        throw std::logic_error(std::string("sim::makeRemoteView: the process \"") + currentProcess().identity().name +
                               "\" has no " + kClass + " (remote views are SpringBoard's)");
    R(view)->pid = owner.pid();
    R(view)->content = content;
    return view;
}

RemoteContent remoteContentOf(id view) {
    // Looks the class up in the view's own runtime, so an object from a process without the class
    // gives none instead of being read as a remote view.
    Class cls = view ? view->isa->runtime->lookUp(kClass) : nullptr;
    if (!cls || !host::isKindOf(view, cls) || !R(view)->content) return {};
    Process* owner = processWithPid(currentProcess().device(), R(view)->pid);
    if (!owner) return {};
    return {owner, R(view)->content};
}

}  // namespace sim

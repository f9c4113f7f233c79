// Content another process draws, shown in SpringBoard: `_UIRemoteView` stands
// in SpringBoard's view tree for a view that lives in an extension's process
// (a today widget's view controller). Layout passes reach the extension's
// view, sized to the remote view; the renderer draws the extension's view
// tree in its place. When the extension's process has ended, nothing shows.
#pragma once

#include "sim/device/Process.h"
#include "sim/uikit/View.h"

#include <functional>

namespace sim {

class Device;

struct RemoteViewObject : ViewObject {
    int pid = 0;           // the process that owns `content`
    id content = nullptr;  // kept alive by that process (see `presentRemoteContent`)
};

void installRemoteViews(Runtime& rt);

// Inside `owner`: makes a view controller with `make` (returning it +0), keeps
// it for the life of the process, lets it appear, and returns its view.
id presentRemoteContent(Process& owner, const std::function<id()>& make);

// In the current process: a remote view showing `content` of `owner`.
// Throws std::logic_error, naming the process, where the current process has
// no `_UIRemoteView` (only SpringBoard shows remote views).
id makeRemoteView(Process& owner, id content);

// The process and view a remote view shows; none for anything else or when
// the process has ended.
struct RemoteContent {
    Process* process = nullptr;
    id view = nullptr;
};
RemoteContent remoteContentOf(id view);

}  // namespace sim

// The package manager Cydia's list of changes: a title bar, then package
// cells whose content views draw their icons, names and descriptions
// themselves (one commercial package among them) under a section row.
#include "sim/apps/OutsideApps.h"
#include "sim/scenes/SceneBuilders.h"
#include "sim/scenes/SceneKit.h"

#include <array>

namespace scenes {

using namespace kit;

// The scene runs as the package manager application's identity.
sim::Identity packageManagerApplication() { return sim::apps::cydia(); }

namespace {

// Cells are made with initWithFrame: and placed at explicit frames on the table, not dequeued; a
// missing class gives a white UIView.
id cell(const char* className, id table, CGRect frame) {
    Class cls = host::lookUpClass(className);
    if (!cls) return add(table, view("UIView", frame, color::whiteColor()));
    id made = host::autorelease(send<id>(send<id>(cls, "alloc"), "initWithFrame:", frame));
    send<void>(made, "setBackgroundColor:", color::whiteColor());
    return add(table, made);
}

}  // namespace

id buildPackageManager(CGSize screen) {
    double w = screen.width;
    id window = kit::window(screen, color::whiteColor());
    id root = controllerView(window, "UIViewController", {{0, 0}, screen});
    send<void>(root, "setBackgroundColor:", color::whiteColor());
    add(root, label({{0, 28}, {w, 24}}, "Changes", {17, true, nullptr, Align::Centre}));
    // A half-point hairline ends exactly at y 64, where the table begins.
    add(root, view("UIView", {{0, 63.5}, {w, 0.5}}, grey(0.7)));

    id table = add(root, tableView({{0, 64}, {w, screen.height - 64}}, false));
    id section = cell("SectionCell", table, {{0, 0}, {w, 44}});
    // setTitle: is sent without a respondsTo check, so the section class must take it.
    send<void>(section, "setTitle:", ns::string("Recent Changes"));
    struct Package {
        const char* name;
        const char* summary;
        id icon;
        bool commercial;
    };
    const std::array<Package, 5> packages{{
        {"Umbrane", "A dark appearance for the whole device", rgb(0.1, 0.1, 0.12), false},
        {"Weathervane", "Live weather on the lock screen", rgb(0.2, 0.6, 0.9), true},
        {"Quiet Hours", "Silence notifications on a schedule", rgb(0.5, 0.3, 0.8), false},
        {"Tidy Folders", "Smaller folders with more icons", rgb(0.95, 0.6, 0.1), false},
        {"Battery Ring", "Battery level around the status bar", rgb(0.3, 0.75, 0.4), false},
    }};
    // Package rows start under the 44-point section row and step 50 each, at y 44, 94, 144, 194
    // and 244.
    double y = 44;
    for (const Package& p : packages) {
        id c = cell("PackageCell", table, {{0, y}, {w, 50}});
        send<void>(c, "setName:", ns::string(p.name));
        send<void>(c, "setSummary:", ns::string(p.summary));
        send<void>(c, "setIconColor:", p.icon);
        // The ivar is set only for commercial packages; other cells keep their default.
        if (p.commercial) setIvar(c, "commercial_", ns::number(true));
        y += 50;
    }
    // The status bar is added last so it lies over the table.
    statusBar(window, w);
    // Layout is forced before the window is returned, so the cells are laid out when the scene is
    // drawn.
    send<void>(window, "layoutIfNeeded");
    return window;
}

}  // namespace scenes

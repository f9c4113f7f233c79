/*
 * Runs Control Center's module handling inside SpringBoard's process. Its shared State, reached
 * through state(), records whether the bundles were loaded, one Entry per module, the full-screen
 * view and whether it is on screen. ensureLoaded scans the modules folder once through the
 * repository, and loadModule turns each acceptable bundle into an Entry. modules, present, tap and
 * showsSelected all load first. The outside helpers run these calls in SpringBoard, launching it
 * when needed.
 */
#include "sim/controlcenter/ControlCenter.h"

#include "common/Color.h"
#include "common/Foundation.h"
#include "sim/device/Identities.h"

namespace sim::controlcenter {

namespace {

// Grid geometry in points: square 60-point modules, 16 apart and 16 from the left edge, with the
// first row 120 from the top.
constexpr double kModuleSide = 60, kModuleGap = 16, kTop = 120;
constexpr int kColumns = 4;

// module and icon are strong references held for as long as the entry lives; icon stays empty when
// the bundle names no icon file.
struct Entry {
    std::string identifier;
    std::string displayName;
    Strong module;
    Strong icon;
};

struct State : host::SlotBase {
    // Set before the scan starts, so the scan runs once per State even when it finds nothing.
    bool loaded = false;
    std::vector<Entry> modules;
    Strong view;
    bool presented = false;
};

State& state() { return host::processState<State>(); }

std::string infoString(id bundle, const char* key) {
    return ns::utf8(send<id>(bundle, sel("objectForInfoDictionaryKey:"), ns::string(key)));
}

// Walks up from cls itself, so a class counts as inheriting from itself; a null cls gives false.
bool inheritsFrom(Class cls, Class base) {
    for (Class c = cls; c; c = host::superclass(c))
        if (c == base) return true;
    return false;
}

// One module a bundle; a bundle without an identifier or a toggle-module
// class is left out.
void loadModule(const std::string& path) {
    id bundle = send<id>(host::lookUpClass("NSBundle"), sel("bundleWithPath:"), ns::string(path));
    std::string identifier = ns::utf8(send<id>(bundle, sel("bundleIdentifier")));
    Class cls = send<Class>(bundle, sel("principalClass"));
    // Only bundles with a non-empty identifier and a principal class that descends from
    // CCUIToggleModule are kept. Duplicate identifiers are all kept, but find returns the first.
    if (identifier.empty() || !cls || !inheritsFrom(cls, host::lookUpClass("CCUIToggleModule"))) return;
    Entry entry{identifier, infoString(bundle, "CFBundleDisplayName"), {}, {}};
    entry.module = Strong::adopt(send<id>(send<id>(cls, sel("alloc")), sel("init")));
    // The icon is looked up inside the module's own bundle, and only when CFBundleIconFile is
    // non-empty.
    if (std::string iconFile = infoString(bundle, "CFBundleIconFile"); !iconFile.empty())
        entry.icon = send<id>(host::lookUpClass("UIImage"), sel("imageNamed:inBundle:compatibleWithTraitCollection:"),
                              ns::string(iconFile), bundle, nullptr);
    state().modules.push_back(std::move(entry));
}

// The module bundles are those SpringBoard's module repository finds in the
// modules folder (the system library may take over that scan).
void ensureLoaded() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    id folder = send<id>(host::lookUpClass("NSURL"), sel("fileURLWithPath:"), ns::string(kModulesDirectory));
    // The repository is autoreleased because it is needed only for this one scan.
    id repository = host::autorelease(send<id>(send<id>(host::lookUpClass("CCSModuleRepository"), sel("alloc")),
                                               sel("initWithDirectoryURLs:"), ns::array({folder})));
    for (id metadata : ns::items(send<id>(repository, sel("_loadAllModuleMetadata"))))
        loadModule(ns::utf8(send<id>(send<id>(metadata, sel("moduleBundleURL")), sel("path"))));
}

const Entry* find(const std::string& identifier) {
    ensureLoaded();
    for (const Entry& e : state().modules)
        if (e.identifier == identifier) return &e;
    return nullptr;
}

id contentView(const Entry& e) { return send<id>(send<id>(e.module.get(), sel("contentViewController")), sel("view")); }

// Hit testing: the touch reaches the view only when it and every view above
// it take touches and are visible.
bool receivesTouches(id view) {
    for (id v = view; v; v = send<id>(v, sel("superview"))) {
        if (!send<bool>(v, sel("isUserInteractionEnabled"))) return false;
        // An alpha of 0.01 or less counts as invisible, so a view at 0.005 drops the touch.
        if (send<bool>(v, sel("isHidden")) || send<double>(v, sel("alpha")) <= 0.01) return false;
    }
    // A null view skips the loop and is refused here.
    return view != nullptr;
}

}  // namespace

bool livesIn(const Device&, const Identity& identity) { return identity.bundleIdentifier == "com.apple.springboard"; }

std::vector<ModuleInfo> modules() {
    ensureLoaded();
    std::vector<ModuleInfo> out;
    for (const Entry& e : state().modules) out.push_back({e.identifier, e.displayName, e.module.get(), e.icon.get()});
    return out;
}

id present() {
    ensureLoaded();
    State& s = state();
    // The backdrop is created on the first presentation only, sized to the screen at that moment,
    // and reused afterwards.
    if (!s.view) {
        CGSize screen = currentProcess().device().screenSize();
        s.view = host::make("UIView");
        send<void>(s.view.get(), sel("setFrame:"), CGRectMake(0, 0, screen.width, screen.height));
        send<void>(s.view.get(), sel("setBackgroundColor:"), color::white(0.0, 0.35));
    }
    for (std::size_t i = 0; i < s.modules.size(); ++i) {
        id view = contentView(s.modules[i]);
        // The view is added only when it is not already a subview, so presenting again does not
        // add it twice.
        if (send<id>(view, sel("superview")) != s.view.get()) send<void>(s.view.get(), sel("addSubview:"), view);
        // Row-major grid of kColumns: for i = 5, the column is 1 and the row is 1, so x = 16 + 76
        // = 92 and y = 120 + 76 = 196.
        double x = kModuleGap + static_cast<double>(i % kColumns) * (kModuleSide + kModuleGap);
        double y = kTop + static_cast<double>(i / kColumns) * (kModuleSide + kModuleGap);
        send<void>(view, sel("setFrame:"), CGRectMake(x, y, kModuleSide, kModuleSide));
        send<void>(s.modules[i].module.get(), sel("refreshState"));
    }
    s.presented = true;
    return s.view;
}

// Only clears the flag; the view and its subviews stay, so later taps are refused until present
// runs again.
void dismiss() { state().presented = false; }
bool isPresented() { return state().presented; }

bool tap(const std::string& identifier) {
    const Entry* e = find(identifier);
    // An unknown module, a hidden Control Center or a view refused by receivesTouches drops the
    // touch; the sender passed on is nil.
    if (!e || !isPresented() || !receivesTouches(contentView(*e))) return false;
    send<void>(send<id>(e->module.get(), sel("contentViewController")), sel("buttonTapped:"), nullptr);
    return true;
}

std::optional<bool> showsSelected(const std::string& identifier) {
    const Entry* e = find(identifier);
    // Needs no presentation: this reads the controller's selected value as of its last refresh,
    // and gives nullopt only for an unknown identifier.
    if (!e) return std::nullopt;
    return send<bool>(send<id>(e->module.get(), sel("contentViewController")), sel("selected"));
}

Process& springBoard(Device& device) {
    if (Process* p = device.find("com.apple.springboard")) return *p;
    return device.launch(identities::springBoard());
}

bool tapModule(Device& device, const std::string& identifier) {
    bool received = false;
    springBoard(device).run([&] {
        // present runs only when Control Center is not already on screen, so a tap while it is up
        // does not refresh the modules again.
        if (!isPresented()) present();
        received = tap(identifier);
    });
    return received;
}

std::optional<bool> moduleShowsSelected(Device& device, const std::string& identifier) {
    std::optional<bool> out;
    springBoard(device).run([&] { out = showsSelected(identifier); });
    return out;
}

}  // namespace sim::controlcenter

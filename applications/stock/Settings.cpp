// Settings' rows: the passcode field and bulleted PIN view, the wallpaper
// button, the list container a page hides its table in, and the settings-page
// kit's bubble background view.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

// Class names used both as hook targets and as template arguments of the row families;
// kListContainer and kBubble are hooked by hand below.
constexpr char kPasscodeField[] = "PSPasscodeField";
constexpr char kPINView[] = "PSBulletedPINView";
constexpr char kWallpaperButton[] = "PLWallpaperButton";
constexpr char kListContainer[] = "PSListContainerView";
constexpr char kBubble[] = "STKBubbleBackgroundView";

// The tag a page gives the container whose table views must go.
constexpr long kHiddenTablesTag = 12346789;

// The PIN view is primary at each dark layout and on enable, and goes transparent on disable
// rather than white.
struct PINView {
    static constexpr const char* name = kPINView;
    static constexpr const char* layout = "layoutSubviews";
    static void darkAtLayout(id self) { enable(self); }
    static void enable(id self) { setBackground(self, primary()); }
    static void disable(id self) { setBackground(self, transparent()); }
};

// The wallpaper button's one switch: the dark look hides its backdropView and shows secondary
// behind it, while the light look shows the backdrop again over a transparent background.
struct WallpaperButton {
    static constexpr const char* name = kWallpaperButton;
    static constexpr const char* layout = "layoutSubviews";
    static void look(id self, bool darkLook) {
        setHidden(get(self, "backdropView"), darkLook);
        setBackground(self, darkLook ? secondary() : transparent());
    }
    static void darkAtLayout(id self) { look(self, true); }
    static void enable(id self) { look(self, true); }
    static void disable(id self) { look(self, false); }
};

// Only containers carrying exactly this tag lose their tables; any other list container passes
// through both hooks unchanged.
bool tagged(id self) { return send<long>(self, sel("tag")) == kHiddenTablesTag; }

// Hides, fades out and removes every direct table-view subview.
void removeTables(id self) {
    // If the class cannot be found, nothing is removed.
    Class table = host::lookUpClass("UITableView");
    if (!table) return;
    for (id sub : ns::items(send<id>(self, sel("subviews")))) {
        // isKindOf matches subclasses too, so any table-derived subview goes, not just plain table
        // views.
        if (!host::isKindOf(sub, table)) continue;
        setHidden(sub, true);
        setAlpha(sub, 0.0);
        send<void>(sub, sel("removeFromSuperview"));
    }
}

// Previous runs first, so table views that the original layout adds are removed in the same pass.
void listContainerLayout(id self, SEL cmd) {
    hooks::previous<&listContainerLayout>(self, cmd);
    if (eclipsed(self) || !tagged(self)) return;
    removeTables(self);
}

void listContainerSetBackground(id self, SEL cmd, id colour) {
    // Tables are removed on every colour set of a tagged container, in light mode too, and before
    // the original setter runs; only the colour swap depends on dark mode.
    if (tagged(self)) {
        if (dark()) colour = primary();
        removeTables(self);
    }
    hooks::previous<&listContainerSetBackground>(self, cmd, colour);
}

// The kit's bubble background: secondary through its handlers and setter.
namespace bubble {
// Written out rather than through ListeningFamily: this layout has no Eclipse guard and applies no
// dark look, only registering; listen registers once.
void layout(id self, SEL cmd) {
    hooks::previous<&layout>(self, cmd);
    listen(self);
}
void enable(id self, SEL, id) { setBackground(self, secondary()); }
void disable(id self, SEL, id) { setBackground(self, color::whiteColor()); }
// While dark any colour becomes secondary, so the setter agrees with the enable handler.
void set(id self, SEL cmd, id colour) { hooks::previous<&set>(self, cmd, dark() ? secondary() : colour); }
}  // namespace bubble

}  // namespace

void installPSPasscodeField(hooks::Group& g) { ListeningFamily<InvertRow<kPasscodeField, &ownLayer>>::install(g); }
void installPSBulletedPINView(hooks::Group& g) { ListeningFamily<PINView>::install(g); }
void installPLWallpaperButton(hooks::Group& g) { ListeningFamily<WallpaperButton>::install(g); }
void installPSListContainerView(hooks::Group& g) {
    g.hook<&listContainerLayout>(kListContainer, "layoutSubviews")
        .hook<&listContainerSetBackground>(kListContainer, "setBackgroundColor:");
}
// Listening handlers and property first, then the setter hook that keeps the colour secondary
// while dark.
void installKitBubbleBackgroundView(hooks::Group& g) {
    g.hook<&bubble::layout>(kBubble, "layoutSubviews")
        .add<&bubble::enable>(kBubble, "enableNotification:")
        .add<&bubble::disable>(kBubble, "disableNotification:")
        .boolProperty(kBubble, "hasChangeListener")
        .hook<&bubble::set>(kBubble, "setBackgroundColor:");
}

}  // namespace umbraneapps::stock

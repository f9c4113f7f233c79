// The TV application's row: its organiser view, recoloured only through its
// handlers and accessors.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

constexpr char kOrganizer[] = "_TVOrganizerView";

// Layout only registers the listener; while dark the colour comes from the PrimaryWhileDark
// accessors installed with it.
void organizerLayout(id self, SEL cmd) {
    hooks::previous<&organizerLayout>(self, cmd);
    if (eclipsed(self)) return;
    listen(self);
}
// Enable paints primary and disable paints plain white, not any colour the view had before.
void organizerEnable(id self, SEL, id) { setBackground(self, primary()); }
void organizerDisable(id self, SEL, id) { setBackground(self, color::whiteColor()); }

}  // namespace

void installTVOrganizerView(hooks::Group& g) {
    g.hook<&organizerLayout>(kOrganizer, "layoutSubviews")
        .add<&organizerEnable>(kOrganizer, "enableNotification:")
        .add<&organizerDisable>(kOrganizer, "disableNotification:")
        .boolProperty(kOrganizer, "hasChangeListener");
    // Hooks setBackgroundColor: and backgroundColor, so any colour set or read while dark becomes
    // primary.
    PrimaryWhileDark<kOrganizer>::install(g);
}

}  // namespace umbraneapps::stock

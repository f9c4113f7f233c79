// Tables and collections: table views, their cells and the views between a
// cell and its content, separators, selection backgrounds, section headers
// and footers, collection views and their reusable views. While dark they
// show the profile's primary colour, the separators and selection
// backgrounds are hidden, and the content views hold no colour of their own,
// so that the cell's colour shows through.
#include "applications/tables/Tables.h"

#include "applications/AppViews.h"
#include "applications/generic/Styling.h"
#include "common/ChangeListener.h"
#include "common/Foundation.h"

namespace umbraneapps::tables {

namespace {

using colours::primary;
using views::dark;
using views::eclipsed;
using views::get;
using views::setBackground;

using generic::conceal;
using generic::origColor;
using generic::reveal;
using generic::setOrigColor;

// Emoji keyboards and the Barmoji add-on keep their own colours.
bool emojiView(id view) { return ns::classNameContains(view, "Barmoji") || ns::classNameContains(view, "Emoji"); }

// Shared enable and disable handlers for the collection, reusable view and cell rows; the
// notification argument is ignored. The table uses backgroundPrimary too, but restores its
// recorded colour on disable.
void backgroundPrimary(id self, SEL, id) { setBackground(self, primary()); }
void backgroundWhite(id self, SEL, id) { setBackground(self, color::whiteColor()); }

// --- table view ------------------------------------------------------------------

void Table_layoutSubviews(id self, SEL cmd) {
    // No dark look is applied at layout; while dark the accessor hooks already turn any colour
    // into primary.
    hooks::previous<&Table_layoutSubviews>(self, cmd);
    if (eclipsed(self)) return;
    listener::registerNotificationListener(self);
}

// The first background colour set on the table, or read from it, is the one
// it returns to in light mode.
void Table_setBackgroundColor(id self, SEL cmd, id colour) {
    // Only the first colour is kept: a table set to red in light and later to blue keeps red as
    // origColor. The argument is recorded before the dark swap, so the stored value is never
    // primary from this path.
    if (!origColor(self)) setOrigColor(self, colour);
    hooks::previous<&Table_setBackgroundColor>(self, cmd, dark() ? primary() : colour);
}
id Table_backgroundColor(id self, SEL cmd) {
    // With nothing set before the first read, the colour the view reports is recorded instead;
    // previous is called again below, so a light read returns the current colour, not the recorded
    // one.
    if (!origColor(self)) setOrigColor(self, hooks::previous<&Table_backgroundColor>(self, cmd));
    if (dark()) return primary();
    return hooks::previous<&Table_backgroundColor>(self, cmd);
}

// Back in light the table gets whatever origColor holds, which may be nil if nothing was recorded.
void Table_disableNotification(id self, SEL, id) { setBackground(self, origColor(self)); }

// --- cells -----------------------------------------------------------------------------

void Cell_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Cell_layoutSubviews>(self, cmd);
    if (eclipsed(self)) return;
    listener::registerNotificationListener(self);
}
void Cell_setBackgroundColor(id self, SEL cmd, id colour) {
    // Cells record no colour, so their disable handler paints white rather than restoring one.
    hooks::previous<&Cell_setBackgroundColor>(self, cmd, dark() ? primary() : colour);
}
id Cell_backgroundColor(id self, SEL cmd) {
    if (dark()) return primary();
    return hooks::previous<&Cell_backgroundColor>(self, cmd);
}

// A content view (of a cell, or a header's background) never holds a colour.
template <int N>
void Colourless_setBackgroundColor(id self, SEL cmd, id) {
    // Every colour is passed on as nil. N only gives each hooked class its own instantiation, and
    // so its own previous setter.
    hooks::previous<&Colourless_setBackgroundColor<N>>(self, cmd, static_cast<id>(nullptr));
}
// Not templated: it never calls the previous getter, so one function serves both classes.
id Colourless_backgroundColor(id, SEL) { return nullptr; }

// --- separators and selection backgrounds ------------------------------------------------

void Separator_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Separator_layoutSubviews>(self, cmd);
    if (eclipsed(self)) return;
    // conceal runs at each dark layout and registering lets the handlers below conceal and reveal
    // on later mode changes.
    if (dark()) conceal(self);
    listener::registerNotificationListener(self);
}
void Separator_enableNotification(id self, SEL, id) { conceal(self); }
void Separator_disableNotification(id self, SEL, id) { reveal(self); }

// Hidden at a layout pass in dark mode and never shown again by the library.
template <int N>
void HiddenWhileDark_layoutSubviews(id self, SEL cmd) {
    // No listener is registered and no handlers are added, so a switch back to light does not
    // reveal these views.
    hooks::previous<&HiddenWhileDark_layoutSubviews<N>>(self, cmd);
    if (eclipsed(self)) return;
    if (dark()) conceal(self);
}

// --- section headers and footers -----------------------------------------------------------

void HeaderFooter_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&HeaderFooter_layoutSubviews>(self, cmd);
    if (eclipsed(self)) return;
    // The colour is recorded at the first layout that passes the Eclipse guard; until then the
    // accessors below pass colours through, even while dark.
    if (!origColor(self)) setOrigColor(self, generic::background(self));
    // The layout sets only the content view; the header's own colour turns primary through its
    // setter and getter.
    if (dark()) setBackground(get(self, "contentView"), primary());
    listener::registerNotificationListener(self);
}
void HeaderFooter_setBackgroundColor(id self, SEL cmd, id colour) {
    // Requires a recorded colour, so a header set before its first layout keeps the given colour.
    if (origColor(self) && dark()) colour = primary();
    hooks::previous<&HeaderFooter_setBackgroundColor>(self, cmd, colour);
}
id HeaderFooter_backgroundColor(id self, SEL cmd) {
    if (origColor(self) && dark()) return primary();
    return hooks::previous<&HeaderFooter_backgroundColor>(self, cmd);
}
void HeaderFooter_enableNotification(id self, SEL, id) {
    setBackground(self, primary());
    setBackground(get(self, "contentView"), primary());
}
void HeaderFooter_disableNotification(id self, SEL, id) {
    // Restores the recorded header colour and gives the content view no colour, so the header
    // shows through it.
    setBackground(self, origColor(self));
    setBackground(get(self, "contentView"), static_cast<id>(nullptr));
}

// --- collections ---------------------------------------------------------------------------

void Collection_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Collection_layoutSubviews>(self, cmd);
    // Views whose class name contains Barmoji or Emoji never register, so the handlers never
    // recolour them, and the accessors below pass their colours through.
    if (eclipsed(self) || emojiView(self)) return;
    listener::registerNotificationListener(self);
}
void Collection_setBackgroundColor(id self, SEL cmd, id colour) {
    if (!emojiView(self) && dark()) colour = primary();
    hooks::previous<&Collection_setBackgroundColor>(self, cmd, colour);
}
id Collection_backgroundColor(id self, SEL cmd) {
    if (!emojiView(self) && dark()) return primary();
    return hooks::previous<&Collection_backgroundColor>(self, cmd);
}

void Reusable_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Reusable_layoutSubviews>(self, cmd);
    if (eclipsed(self) || emojiView(self)) return;
    listener::registerNotificationListener(self);
}
void Reusable_setBackgroundColor(id self, SEL cmd, id colour) {
    // Unlike the collection's accessors, these test the Eclipse guard rather than the class name,
    // so an emoji reusable view still reads primary while dark.
    if (!eclipsed(self) && dark()) colour = primary();
    hooks::previous<&Reusable_setBackgroundColor>(self, cmd, colour);
}
id Reusable_backgroundColor(id self, SEL cmd) {
    if (!eclipsed(self) && dark()) return primary();
    return hooks::previous<&Reusable_backgroundColor>(self, cmd);
}

}  // namespace

void installUICollectionReusableView(hooks::Group& g) {
    // Declares hasChangeListener, which keeps registration to once, then the accessor hooks and
    // the shared handlers.
    g.properties("UICollectionReusableView", {"hasChangeListener"})
        .hook<&Reusable_layoutSubviews>("UICollectionReusableView", "layoutSubviews")
        .hook<&Reusable_setBackgroundColor>("UICollectionReusableView", "setBackgroundColor:")
        .hook<&Reusable_backgroundColor>("UICollectionReusableView", "backgroundColor")
        .add<&backgroundPrimary>("UICollectionReusableView", "enableNotification:")
        .add<&backgroundWhite>("UICollectionReusableView", "disableNotification:");
}

void installUICollectionView(hooks::Group& g) {
    g.properties("UICollectionView", {"hasChangeListener"})
        .hook<&Collection_layoutSubviews>("UICollectionView", "layoutSubviews")
        .hook<&Collection_setBackgroundColor>("UICollectionView", "setBackgroundColor:")
        .hook<&Collection_backgroundColor>("UICollectionView", "backgroundColor")
        .add<&backgroundPrimary>("UICollectionView", "enableNotification:")
        .add<&backgroundWhite>("UICollectionView", "disableNotification:");
}

void installUITableViewCellSeparatorView(hooks::Group& g) {
    g.properties("_UITableViewCellSeparatorView", {"hasChangeListener"})
        .hook<&Separator_layoutSubviews>("_UITableViewCellSeparatorView", "layoutSubviews")
        .add<&Separator_enableNotification>("_UITableViewCellSeparatorView", "enableNotification:")
        .add<&Separator_disableNotification>("_UITableViewCellSeparatorView", "disableNotification:");
}

void installUITableView(hooks::Group& g) {
    // Also declares origColor, which holds the colour the table returns to on disable; the header
    // and footer row declares it likewise.
    g.properties("UITableView", {"hasChangeListener"}, {"origColor"})
        .hook<&Table_layoutSubviews>("UITableView", "layoutSubviews")
        .hook<&Table_setBackgroundColor>("UITableView", "setBackgroundColor:")
        .hook<&Table_backgroundColor>("UITableView", "backgroundColor")
        .add<&backgroundPrimary>("UITableView", "enableNotification:")
        .add<&Table_disableNotification>("UITableView", "disableNotification:");
}

void installUITableViewHeaderFooterViewBackground(hooks::Group& g) {
    // Instantiation 1 here and 0 for the cell content view keep the two classes' previous setters
    // apart.
    g.hook<&Colourless_setBackgroundColor<1>>("_UITableViewHeaderFooterViewBackground", "setBackgroundColor:")
        .hook<&Colourless_backgroundColor>("_UITableViewHeaderFooterViewBackground", "backgroundColor");
}

void installUITableViewCellContentView(hooks::Group& g) {
    g.hook<&Colourless_setBackgroundColor<0>>("UITableViewCellContentView", "setBackgroundColor:")
        .hook<&Colourless_backgroundColor>("UITableViewCellContentView", "backgroundColor");
}

void installUITableViewCell(hooks::Group& g) {
    g.properties("UITableViewCell", {"hasChangeListener"})
        .hook<&Cell_layoutSubviews>("UITableViewCell", "layoutSubviews")
        .hook<&Cell_setBackgroundColor>("UITableViewCell", "setBackgroundColor:")
        .hook<&Cell_backgroundColor>("UITableViewCell", "backgroundColor")
        .add<&backgroundPrimary>("UITableViewCell", "enableNotification:")
        .add<&backgroundWhite>("UITableViewCell", "disableNotification:");
}

void installUITableViewCellSelectedBackground(hooks::Group& g) {
    // Instantiations 0 and 1 give the selected background and this separator class separate
    // previous layouts.
    g.hook<&HiddenWhileDark_layoutSubviews<0>>("UITableViewCellSelectedBackground", "layoutSubviews");
}

void installUITableViewCellSeperatorView(hooks::Group& g) {
    g.hook<&HiddenWhileDark_layoutSubviews<1>>("_UITableViewCellSeperatorView", "layoutSubviews");
}

void installUITableViewHeaderFooterView(hooks::Group& g) {
    // The setter and getter hooks depend on origColor, which only the layout hook records.
    g.properties("UITableViewHeaderFooterView", {"hasChangeListener"}, {"origColor"})
        .hook<&HeaderFooter_layoutSubviews>("UITableViewHeaderFooterView", "layoutSubviews")
        .hook<&HeaderFooter_setBackgroundColor>("UITableViewHeaderFooterView", "setBackgroundColor:")
        .hook<&HeaderFooter_backgroundColor>("UITableViewHeaderFooterView", "backgroundColor")
        .add<&HeaderFooter_enableNotification>("UITableViewHeaderFooterView", "enableNotification:")
        .add<&HeaderFooter_disableNotification>("UITableViewHeaderFooterView", "disableNotification:");
}

}  // namespace umbraneapps::tables

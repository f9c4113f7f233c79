// ContactsUI's rows: the contact card and its content controller, the card's
// header in display and edit form, and the contact list's cells.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

constexpr char kHeaderDisplay[] = "CNContactHeaderDisplayView";
constexpr char kHeaderEdit[] = "CNContactHeaderEditView";
constexpr char kContent[] = "CNContactContentViewController";

// A header is recoloured only through its handlers and accessors.
template <const char* Name>
struct Header {
    // Layout only registers the header for notifications, unless it is eclipsed; the enable and
    // disable handlers set its colour, and PrimaryWhileDark adds its own rule.
    static void layout(id self, SEL cmd) {
        hooks::previous<&layout>(self, cmd);
        if (eclipsed(self)) return;
        listen(self);
    }
    static void enable(id self, SEL, id) { setBackground(self, primary()); }
    static void disable(id self, SEL, id) { setBackground(self, color::whiteColor()); }
    // install hooks layout, adds the two notification selectors and a hasChangeListener boolean
    // property to the class, then installs PrimaryWhileDark on the same name.
    static void install(hooks::Group& group) {
        group.hook<&layout>(Name, "layoutSubviews")
            .template add<&enable>(Name, "enableNotification:")
            .template add<&disable>(Name, "disableNotification:")
            .boolProperty(Name, "hasChangeListener");
        PrimaryWhileDark<Name>::install(group);
    }
};

struct Content {
    static constexpr const char* name = kContent;
    // The controller's moment is viewDidLayoutSubviews, since the hook is on a view controller and
    // not a view.
    static constexpr const char* layout = "viewDidLayoutSubviews";
    // darkLook true hides the header's overflow view and paints the actions wrapper primary; false
    // shows it again and paints the wrapper white. A dark layout and enable both take the dark
    // look.
    static void look(id self, bool darkLook) {
        setHidden(get(self, "displayHeaderOverflowView"), darkLook);
        setBackground(get(self, "actionsWrapperView"), darkLook ? primary() : color::whiteColor());
    }
    static void darkAtLayout(id self) { look(self, true); }
    static void enable(id self) { look(self, true); }
    static void disable(id self) { look(self, false); }
};

void cardLayout(id self, SEL cmd) {
    hooks::previous<&cardLayout>(self, cmd);
    // The card's root view goes primary only while dark and not eclipsed; this hook never sets it
    // back to white.
    if (eclipsed(self) || !dark()) return;
    setBackground(get(self, "view"), primary());
}

void listCellLayout(id self, SEL cmd) {
    hooks::previous<&listCellLayout>(self, cmd);
    // The list cell's background view is hidden in both modes whenever the cell is not eclipsed.
    if (eclipsed(self)) return;
    setHidden(get(self, "backgroundView"), true);
}

}  // namespace

void installCNContactHeaderDisplayView(hooks::Group& g) { Header<kHeaderDisplay>::install(g); }
void installCNContactHeaderEditView(hooks::Group& g) { Header<kHeaderEdit>::install(g); }
void installCNContactContentViewController(hooks::Group& g) { ListeningFamily<Content>::install(g); }
void installCNContactViewController(hooks::Group& g) {
    g.hook<&cardLayout>("CNContactViewController", "viewDidLayoutSubviews");
}
void installCNContactListTableViewCell(hooks::Group& g) {
    g.hook<&listCellLayout>("CNContactListTableViewCell", "layoutSubviews");
}

}  // namespace umbraneapps::stock

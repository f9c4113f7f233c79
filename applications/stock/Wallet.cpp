// Wallet's rows: the pass list's controller and its welcome view.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

constexpr char kPassGroups[] = "PKPassGroupsViewController";
constexpr char kWelcome[] = "PKWelcomeView";

// A controller, so the family runs on viewDidLayoutSubviews; dark hides the footer background and
// paints the controller's view primary, light shows the footer and paints the view white.
struct PassGroups {
    static constexpr const char* name = kPassGroups;
    static constexpr const char* layout = "viewDidLayoutSubviews";
    static void look(id self, bool darkLook) {
        setHidden(iv(self, "_footerBackground"), darkLook);
        setBackground(get(self, "view"), darkLook ? primary() : color::whiteColor());
    }
    static void darkAtLayout(id self) { look(self, true); }
    static void enable(id self) { look(self, true); }
    static void disable(id self) { look(self, false); }
};

// Target of the HideRow: the welcome view's background is hidden at each dark layout and on
// enable, and shown again on disable.
id welcomeBackground(id self) { return iv(self, "_backgroundView"); }

}  // namespace

void installPKPassGroupsViewController(hooks::Group& g) { ListeningFamily<PassGroups>::install(g); }
void installPKWelcomeView(hooks::Group& g) { ListeningFamily<HideRow<kWelcome, &welcomeBackground>>::install(g); }

}  // namespace umbraneapps::stock

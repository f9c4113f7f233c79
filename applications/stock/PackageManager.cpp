// The package manager's rows and Safari's top-hit completion: views inverted
// at each layout, and the package pages' primary backgrounds.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

// Safari's top hit follows the mode at each layout.
void topHitLayout(id self, SEL cmd) {
    hooks::previous<&topHitLayout>(self, cmd);
    if (dark()) invertLayer(layerOf(self));
    else clearLayerFilters(layerOf(self));
}

// A depiction and a static cell are inverted as a whole, text and background
// together, so they stay readable in either mode.
void depictionLayout(id self, SEL cmd) {
    hooks::previous<&depictionLayout>(self, cmd);
    if (eclipsed(self)) return;
    invertLayer(layerOf(self));
}
void staticCellLayout(id self, SEL cmd) {
    hooks::previous<&staticCellLayout>(self, cmd);
    invertLayer(layerOf(self));
}

template <const char* Name>
void pageWillAppear(id self, SEL cmd, bool animated) {
    hooks::previous<&pageWillAppear<Name>>(self, cmd, animated);
    if (eclipsed(self)) return;
    setBackground(get(self, "view"), primary());
}

void featuredPackageLayout(id self, SEL cmd) {
    hooks::previous<&featuredPackageLayout>(self, cmd);
    if (eclipsed(self)) return;
    setBackground(self, primary());
}

constexpr char kNews[] = "NewsViewController";
constexpr char kFeatured[] = "FeaturedViewController";

}  // namespace

void installTopHitCompletionView(hooks::Group& g) { g.hook<&topHitLayout>("TopHitCompletionView", "layoutSubviews"); }
void installNewsViewController(hooks::Group& g) { g.hook<&pageWillAppear<kNews>>(kNews, "viewWillAppear:"); }
void installFeaturedViewController(hooks::Group& g) {
    g.hook<&pageWillAppear<kFeatured>>(kFeatured, "viewWillAppear:");
}
void installFeaturedPackageView(hooks::Group& g) {
    g.hook<&featuredPackageLayout>("FeaturedPackageView", "layoutSubviews");
}
void installDepictionMarkdownView(hooks::Group& g) {
    g.hook<&depictionLayout>("DepictionMarkdownView", "layoutSubviews");
}
void installCellStaticView(hooks::Group& g) { g.hook<&staticCellLayout>("_CellStaticView", "layoutSubviews"); }

}  // namespace umbraneapps::stock

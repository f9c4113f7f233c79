// News' rows: its asynchronously drawn text, the collection background and
// the search results' section headers.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

constexpr char kAsyncText[] = "FRAsyncTextLabel";
constexpr char kCollectionBackground[] = "FRCollectionBackgroundReusableView";
constexpr char kSearchHeader[] = "FRSearchResultsSectionHeaderView";

id itself(id self) { return self; }
id backgroundView(id self) { return get(self, "backgroundView"); }

}  // namespace

void installFRAsyncTextLabel(hooks::Group& g) { ListeningFamily<InvertRow<kAsyncText, &ownLayer>>::install(g); }
void installFRCollectionBackgroundReusableView(hooks::Group& g) {
    ListeningFamily<HideRow<kCollectionBackground, &itself>>::install(g);
}
void installFRSearchResultsSectionHeaderView(hooks::Group& g) {
    ListeningFamily<HideRow<kSearchHeader, &backgroundView>>::install(g);
}

}  // namespace umbraneapps::stock

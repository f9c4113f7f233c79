// The main group's rows on ChatKit's views, for the applications other than
// Messages that show conversations (Messages has a group of its own).
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

constexpr char kGradient[] = "CKGradientView";
constexpr char kTextBalloon[] = "CKTextBalloonView";
constexpr char kBalloonText[] = "CKBalloonTextView";
constexpr char kTextComponent[] = "CKTextComponentView";

}  // namespace

void installCKGradientView(hooks::Group& g) { ListeningFamily<InvertRow<kGradient, &ownLayer>>::install(g); }
void installCKTextBalloonView(hooks::Group& g) { ListeningFamily<InvertRow<kTextBalloon, &ownLayer>>::install(g); }
void installCKBalloonTextView(hooks::Group& g) { ListeningFamily<InvertRow<kBalloonText, &ownLayer>>::install(g); }
void installCKTextComponentView(hooks::Group& g) {
    ListeningFamily<InvertRow<kTextComponent, &ownLayer>>::install(g);
    NoBackground<kTextComponent>::install(g);
}

}  // namespace umbraneapps::stock

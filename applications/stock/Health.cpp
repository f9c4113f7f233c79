// Health's calendar rows: the month title and the month's week rows, whose
// inversion is tinted by a monochrome filter.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

constexpr char kMonthTitle[] = "_WDMonthTitleView";
constexpr char kMonthWeek[] = "WDMonthWeekView";

struct MonthWeek {
    static constexpr const char* name = kMonthWeek;
    static constexpr const char* layout = "layoutSubviews";
    // "colorInvert", then "colorMonochrome"; the layout gives the monochrome
    // filter pure blue, the enable handler keeps its default colour.
    static void filters(id self, bool blue) {
        id monochrome = filter("colorMonochrome");
        if (blue)
            send<void>(monochrome, sel("setValue:forKey:"), color::cgColor(color::rgba(0, 0, 1, 1)),
                       ns::string("inputColor"));
        setFilters(layerOf(self), ns::array({filter("colorInvert"), monochrome}));
    }
    static void darkAtLayout(id self) { filters(self, true); }
    static void enable(id self) { filters(self, false); }
    static void disable(id self) { clearLayerFilters(layerOf(self)); }
};

}  // namespace

void installWDMonthTitleView(hooks::Group& g) { ListeningFamily<InvertRow<kMonthTitle, &ownLayer>>::install(g); }
void installWDMonthWeekView(hooks::Group& g) { ListeningFamily<MonthWeek>::install(g); }

}  // namespace umbraneapps::stock

// Maps' row: the map view is inverted, and loses its background while dark.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

constexpr char kMapView[] = "MKBasicMapView";

struct MapView {
    static constexpr const char* name = kMapView;
    static constexpr const char* layout = "layoutSubviews";
    static void darkAtLayout(id self) { enable(self); }
    static void enable(id self) {
        invertLayer(layerOf(self));
        setBackground(self, static_cast<id>(nullptr));
    }
    static void disable(id self) { clearLayerFilters(layerOf(self)); }
};

}  // namespace

void installMKBasicMapView(hooks::Group& g) { ListeningFamily<MapView>::install(g); }

}  // namespace umbraneapps::stock

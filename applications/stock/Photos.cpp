// Photos' rows: the rounded-corner overlay that never lays out or moves, the
// section headers' backdrop and the sharing selection view's background.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

constexpr char kSectionHeader[] = "PUPhotosSectionHeaderView";
constexpr char kSharingSelection[] = "PUPhotosSharingSelectionView";
constexpr char kOverlay[] = "PXRoundedCornerOverlayView";

// The header's backdrop fades out and hides while dark.
struct SectionHeader {
    static constexpr const char* name = kSectionHeader;
    static constexpr const char* layout = "layoutSubviews";
    static id backdrop(id self) { return iv(self, "_backdropView"); }
    static void darkAtLayout(id self) {
        setAlpha(backdrop(self), 1.0);
        setHidden(backdrop(self), true);
    }
    static void enable(id self) {
        setAlpha(backdrop(self), 0.0);
        setHidden(backdrop(self), true);
    }
    static void disable(id self) {
        setAlpha(backdrop(self), 1.0);
        setHidden(backdrop(self), false);
    }
};

}  // namespace

void installPXRoundedCornerOverlayView(hooks::Group& g) { Frozen<kOverlay>::install(g); }
void installPUPhotosSectionHeaderView(hooks::Group& g) { ListeningFamily<SectionHeader>::install(g); }
void installPUPhotosSharingSelectionView(hooks::Group& g) { NoBackground<kSharingSelection>::install(g); }

}  // namespace umbraneapps::stock

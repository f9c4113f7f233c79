// Shortcuts' rows: the module title button's two labels, the text-token
// editor and the module view.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

constexpr char kTitleButton[] = "WFModuleTitleButton";
constexpr char kTokenEditor[] = "WFTextTokenEditorView";
constexpr char kModuleView[] = "WFModuleView";

struct TitleButton {
    static constexpr const char* name = kTitleButton;
    static constexpr const char* layout = "layoutSubviews";
    static void darkAtLayout(id self) { enable(self); }
    static void enable(id self) {
        invertLayer(layerOf(get(self, "titleLabel")));
        invertLayer(layerOf(get(self, "subtitleLabel")));
    }
    // Only the subtitle comes back; the title keeps its inversion.
    static void disable(id self) { clearLayerFilters(layerOf(get(self, "subtitleLabel"))); }
};

// Primary at layout, inverted by the enable handler.
template <const char* Name>
struct Module {
    static constexpr const char* name = Name;
    static constexpr const char* layout = "layoutSubviews";
    static void darkAtLayout(id self) { setBackground(self, primary()); }
    static void enable(id self) { invertLayer(layerOf(self)); }
    static void disable(id self) { clearLayerFilters(layerOf(self)); }
    static void set(id self, SEL cmd, id) { hooks::previous<&set>(self, cmd, dark() ? primary() : color::whiteColor()); }
    static void install(hooks::Group& group) {
        ListeningFamily<Module>::install(group);
        group.hook<&set>(Name, "setBackgroundColor:");
    }
};

}  // namespace

void installWFModuleTitleButton(hooks::Group& g) { ListeningFamily<TitleButton>::install(g); }
void installWFTextTokenEditorView(hooks::Group& g) { Module<kTokenEditor>::install(g); }
void installWFModuleView(hooks::Group& g) { Module<kModuleView>::install(g); }

}  // namespace umbraneapps::stock

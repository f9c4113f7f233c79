// The Phone application's keypad: the dialer view, its delete button and the
// digit artwork of the number-pad buttons.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

constexpr char kDialer[] = "PHHandsetDialerView";
constexpr char kDeleteButton[] = "PHHandsetDialerDeleteButton";

struct Dialer {
    static constexpr const char* name = kDialer;
    static constexpr const char* layout = "layoutSubviews";
    static void darkAtLayout(id self) { enable(self); }
    static void enable(id self) { setBackground(self, primary()); }
    static void disable(id self) { setBackground(self, white1()); }
};

// The keypad asks for white digits while dark, whatever the application asked for.
id digitImage(id self, SEL cmd, unsigned character, bool highlighted, bool whiteVersion) {
    return hooks::previous<&digitImage>(self, cmd, character, highlighted, whiteVersion || dark());
}

}  // namespace

void installPHHandsetDialerView(hooks::Group& g) {
    ListeningFamily<Dialer>::install(g);
    PrimaryWhileDark<kDialer>::install(g);
}
void installPHHandsetDialerDeleteButton(hooks::Group& g) {
    ListeningFamily<InvertRow<kDeleteButton, &ownLayer>>::install(g);
}
void installTPNumberPadButton(hooks::Group& g) {
    g.hookClassMethod<&digitImage>("TPNumberPadButton", "imageForCharacter:highlighted:whiteVersion:");
}

}  // namespace umbraneapps::stock

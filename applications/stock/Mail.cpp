// Mail's row: the compose view's text content, primary with white text while
// dark, white with black text otherwise.
#include "applications/stock/StockPatches.h"
#include "applications/stock/StockViews.h"

namespace umbraneapps::stock {

namespace {

constexpr char kComposeText[] = "MFComposeTextContentView";

void setComposeBackground(id self, SEL cmd, id) {
    hooks::previous<&setComposeBackground>(self, cmd, dark() ? primary() : color::whiteColor());
}

void composeLayout(id self, SEL cmd) {
    hooks::previous<&composeLayout>(self, cmd);
    setBackground(self, backgroundOf(self));
    send<void>(self, sel("setTextColor:"), dark() ? color::whiteColor() : color::black());
}

}  // namespace

void installMFComposeTextContentView(hooks::Group& g) {
    g.hook<&composeLayout>(kComposeText, "layoutSubviews").hook<&setComposeBackground>(kComposeText, "setBackgroundColor:");
}

}  // namespace umbraneapps::stock

// The Cydia file: the fourth initialiser of the library. Cydia draws much of
// its text itself, so besides tables and labels in the shared families the
// fill colour turns white while its own cells draw their text.
#include "applications/Listener.h"
#include "applications/UmbraneApplications.h"
#include "applications/social/Families.h"
#include "applications/thirdparty/ThirdParty.h"
#include "common/NotificationNames.h"

#include <optional>

namespace umbraneapps::cydia {

namespace {

using namespace thirdparty;

constexpr Flag kFlag = &AppState::enableCydia;

void enableDarkCydia(const char*) { listenerEnable(); }
void disableDarkCydia(const char*) { listenerDisable(); }

// YES only while one of Cydia's cells draws its own content. While a
// commercial package draws in its own colours on the black cell, its text is
// lifted to read: the fill it set is kept to lift when a string is drawn.
struct DrawingState : host::SlotBase {
    bool doCydiaStuff = false;
    bool liftText = false;
    std::optional<color::RGBA> fill;
};
DrawingState& drawingState() { return host::processState<DrawingState>(); }
bool& doCydiaStuff() { return drawingState().doCydiaStuff; }

// Runs `draw` with `doCydiaStuff` set to `value`, then puts back what it was,
// so that a cell drawn inside its content view's drawing leaves the outer
// bracket as it found it.
template <class Draw>
void withCydiaStuff(bool value, Draw draw) {
    bool before = doCydiaStuff();
    doCydiaStuff() = value;
    draw();
    doCydiaStuff() = before;
}

// --- cell content views: black while dark --------------------------------------------

// The first colour a content view is given is the one it returns to.
void Content_setBackgroundColor(id self, SEL cmd, id colour) {
    if (!origColor(self)) setOrigColor(self, colour);
    listener::registerNotificationListener(self);
    hooks::previous<&Content_setBackgroundColor>(self, cmd, dark<kFlag>() ? color::black() : colour);
}
id Content_backgroundColor(id self, SEL cmd) {
    return dark<kFlag>() ? color::black() : hooks::previous<&Content_backgroundColor>(self, cmd);
}
void Content_enableNotification(id self, SEL, id) {
    hooks::previous<&Content_setBackgroundColor>(self, sel<"setBackgroundColor:">(), color::black());
}
void Content_disableNotification(id self, SEL, id) {
    hooks::previous<&Content_setBackgroundColor>(self, sel<"setBackgroundColor:">(), origColor(self));
}

// --- plain views: light backgrounds in primary while dark ---------------------------------

void View_layoutSubviews(id self, SEL cmd) { hooks::previous<&View_layoutSubviews>(self, cmd); }
void View_setBackgroundColor(id self, SEL cmd, id colour) {
    if (dark<kFlag>() && isLight(colour, kBlanketLight)) colour = colours::primary();
    hooks::previous<&View_setBackgroundColor>(self, cmd, colour);
}

// --- the text Cydia draws itself -------------------------------------------------------

// The fill for a string Cydia's cells draw: white, or a commercial
// package's own colour lifted on the black cell when too dim to read.
void fillForText() {
    DrawingState& state = drawingState();
    if (state.doCydiaStuff) return send<void>(color::whiteColor(), sel<"setFill">());
    if (!state.liftText || !state.fill) return;
    double amount = views::readableLift(*state.fill, {0, 0, 0, 1});
    if (amount <= 0) return;
    color::RGBA c = color::lifted(*state.fill, amount);
    send<void>(color::rgba(c.r, c.g, c.b, c.a), sel<"setFill">());
}

CGSize String_drawAtPoint(id self, SEL cmd, CGPoint point, id font) {
    fillForText();
    return hooks::previous<&String_drawAtPoint>(self, cmd, point, font);
}
CGSize String_drawAtPointForWidth(id self, SEL cmd, CGPoint point, CGFloat width, id font, NSInteger lineBreakMode) {
    fillForText();
    return hooks::previous<&String_drawAtPointForWidth>(self, cmd, point, width, font, lineBreakMode);
}

void CyteContent_setBackgroundColor(id self, SEL cmd, id) {
    hooks::previous<&CyteContent_setBackgroundColor>(self, cmd, color::clear());
}
id CyteContent_backgroundColor(id, SEL) { return color::clear(); }
void CyteContent_drawRect(id self, SEL cmd, CGRect rect) {
    if (!dark<kFlag>()) return hooks::previous<&CyteContent_drawRect>(self, cmd, rect);
    withCydiaStuff(true, [&] { hooks::previous<&CyteContent_drawRect>(self, cmd, rect); });
}

// The cell's "commercial_" value; a cell without one (or with something that
// is not a value, such as the null object) counts as having none.
id commercialValue(id cell) {
    id value = views::get(cell, "commercial_");
    if (!value) value = host::ivar(cell, "commercial_");
    if (!value) value = host::ivar(cell, "_commercial_");
    Class null = host::lookUpClass("NSNull");
    return value && null && host::isKindOf(value, null) ? nullptr : value;
}
// A commercial package keeps the colours it draws in, even when its content
// view's drawing has already turned the fill white; text in a colour too dim
// to read on the black cell (its blue name, its grey description) is drawn
// lifted just enough to read.
void Package_drawContentRect(id self, SEL cmd, CGRect rect) {
    if (!dark<kFlag>()) return hooks::previous<&Package_drawContentRect>(self, cmd, rect);
    bool commercial = commercialValue(self);
    DrawingState& state = drawingState();
    bool liftBefore = state.liftText;
    std::optional<color::RGBA> fillBefore = state.fill;
    state.liftText = commercial;
    state.fill.reset();
    withCydiaStuff(!commercial, [&] { hooks::previous<&Package_drawContentRect>(self, cmd, rect); });
    state.liftText = liftBefore;
    state.fill = fillBefore;
}
void Color_setFill(id self, SEL cmd) {
    if (drawingState().liftText) drawingState().fill = color::components(self);
    hooks::previous<&Color_setFill>(self, cmd);
}

// --- search field, field editor and index -------------------------------------------------

void FieldEditor_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&FieldEditor_layoutSubviews>(self, cmd);
    if (!dark<kFlag>()) return;
    invertView(self);
    setBackground(self, transparentBlack());
}
void Index_layoutSubviews(id self, SEL cmd) {
    hooks::previous<&Index_layoutSubviews>(self, cmd);
    static SEL s = sel("setIndexBackgroundColor:");
    if (dark<kFlag>() && host::respondsTo(self, s)) send<void>(self, s, colours::primary());
}

void install(hooks::Group& g) {
    installStatusBarTrio<kFlag>(g);
    installUIWebView<kFlag, FinishSheet::Black>(g);
    installTableView<kFlag>(g);
    g.properties("UITableViewCellContentView", {"hasChangeListener"}, {"origColor"})
        .hook<&Content_setBackgroundColor>("UITableViewCellContentView", "setBackgroundColor:")
        .hook<&Content_backgroundColor>("UITableViewCellContentView", "backgroundColor")
        .add<&Content_enableNotification>("UITableViewCellContentView", "enableNotification:")
        .add<&Content_disableNotification>("UITableViewCellContentView", "disableNotification:");
    installTableViewCell<kFlag>(g);
    social::installLabelFamily<kFlag, false>(g);
    g.hook<&View_layoutSubviews>("UIView", "layoutSubviews").hook<&View_setBackgroundColor>("UIView", "setBackgroundColor:");
    installSeparatorView<kFlag>(g);
    g.hook<&String_drawAtPoint>("NSString", "drawAtPoint:withFont:")
        .hook<&String_drawAtPointForWidth>("NSString", "drawAtPoint:forWidth:withFont:lineBreakMode:")
        .hook<&CyteContent_setBackgroundColor>("CyteTableViewCellContentView", "setBackgroundColor:")
        .hook<&CyteContent_backgroundColor>("CyteTableViewCellContentView", "backgroundColor")
        .hook<&CyteContent_drawRect>("CyteTableViewCellContentView", "drawRect:")
        .hook<&Package_drawContentRect>("PackageCell", "drawContentRect:")
        .hook<&Color_setFill>("UIColor", "setFill");
    social::installInvertedWhileDark<kFlag, 0>(g, "_UISearchBarSearchFieldBackgroundView");
    social::installInvertedWhileDark<kFlag, 1>(g, "UISearchBarTextFieldLabel");
    g.hook<&FieldEditor_layoutSubviews>("UIFieldEditor", "layoutSubviews")
        .hook<&Index_layoutSubviews>("UITableViewIndex", "layoutSubviews");
}

}  // namespace

}  // namespace umbraneapps::cydia

namespace umbraneapps {

void initialiseCydia() {
    using namespace cydia;
    thirdparty::initialise(kFlag, &enableDarkCydia, &disableDarkCydia, thirdparty::Admission::only("com.morvath.Cydia"),
                           &install);
}

}  // namespace umbraneapps

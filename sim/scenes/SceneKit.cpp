/*
 * Builds scene views by looking up UIKit and system classes by name at runtime and messaging them.
 * Most builders return null when their class is absent, and the helpers that take views (add,
 * round, setIvar, assign, fillLabel) accept null and do nothing. A missing class therefore drops
 * that part of the scene instead of stopping it. Views are made with alloc and an init,
 * autoreleased, and kept alive by being added to a parent. assign prefers a property setter and
 * falls back to the underscore ivar. The table helpers place cells and section views at explicit
 * frames, with no data source, and sectionView returns the next y so callers can chain rows.
 */
#include "sim/scenes/SceneKit.h"

#include "common/Host.h"

#include <cctype>

namespace scenes::kit {

// Returns null when the class is unknown, so every caller must cope with null; a null background
// leaves the class's own background colour.
id view(const char* className, CGRect frame, id background) {
    Class cls = host::lookUpClass(className);
    if (!cls) return nullptr;
    id v = host::autorelease(send<id>(send<id>(cls, "alloc"), "initWithFrame:", frame));
    if (background) send<void>(v, "setBackgroundColor:", background);
    return v;
}

namespace {

// Sends only when the receiver answers, for the optional parts of a scene.
template <class... A>
void maybe(id object, const char* name, A... args) {
    // Both checks are needed: a null object skips the send, and a class without the selector is
    // left alone instead of raising an unrecognised-selector error.
    if (object && host::respondsTo(object, sel(name))) send<void>(object, name, args...);
}

}  // namespace

id label(CGRect frame, const std::string& text, const TextStyle& style, const char* className) {
    // If the class is unknown, view returns null and fillLabel passes that null straight back.
    return fillLabel(view(className, frame), text, style);
}

id fillLabel(id l, const std::string& text, const TextStyle& style) {
    if (!l) return nullptr;
    // setText: and setTextColor: are sent without a respondsTo check, so the class must take both;
    // only font, alignment and line count are optional.
    send<void>(l, "setText:", ns::string(text));
    if (Class fonts = host::lookUpClass("UIFont"))
        maybe(l, "setFont:", send<id>(fonts, style.bold ? "boldSystemFontOfSize:" : "systemFontOfSize:", style.size));
    // A null style colour falls back to black.
    send<void>(l, "setTextColor:", style.colour ? style.colour : color::black());
    maybe(l, "setTextAlignment:", static_cast<long>(style.align));
    maybe(l, "setNumberOfLines:", style.lines);
    return l;
}

id material(CGRect frame, unsigned long options) {
    Class cls = host::lookUpClass("MTMaterialView");
    if (!cls) return nullptr;
    // The factory takes only the options, so the frame is set afterwards.
    id m = send<id>(cls, "materialViewWithStyleOptions:", options);
    send<void>(m, "setFrame:", frame);
    return m;
}

id viewOr(const char* className, const char* fallback, CGRect frame, id background) {
    // The fallback is used only when className is unknown, not when making the view fails.
    if (host::lookUpClass(className)) return view(className, frame, background);
    return view(fallback, frame, background);
}

id window(CGSize screen, id background) {
    id w = view("UIWindow", {{0, 0}, screen}, background);
    // The window becomes the key window and is shown.
    send<void>(w, "makeKeyAndVisible");
    return w;
}

void statusBar(id window, double width) {
    id barWindow = add(window, view("UIStatusBarWindow", {{0, 0}, {width, 20}}));
    // UIWindow starts hidden, so the status bar window has to be unhidden to appear.
    send<void>(barWindow, "setHidden:", false);
    add(barWindow, view("UIStatusBar", {{0, 0}, {width, 20}}));
}

id add(id parent, id child) {
    if (parent && child) send<void>(parent, "addSubview:", child);
    // The child is returned even when it was not added, so a call can be nested inside another
    // builder call.
    return child;
}

void round(id v, double radius, bool clip) {
    if (!v) return;
    send<void>(send<id>(v, "layer"), "setCornerRadius:", radius);
    // Clipping is the default and also cuts off subviews past the rounded edge; pass false to keep
    // subviews that overhang.
    if (clip) send<void>(v, "setClipsToBounds:", true);
}

void gradient(id v, std::initializer_list<id> colours, CGPoint start, CGPoint end) {
    Class cls = host::lookUpClass("CAGradientLayer");
    if (!v || !cls) return;
    id layer = send<id>(v, "layer");
    id g = host::autorelease(send<id>(send<id>(cls, "alloc"), "init"));
    // The gradient takes the view's bounds at call time and does not follow later resizes.
    send<void>(g, "setFrame:", send<CGRect>(v, "bounds"));
    std::vector<id> refs;
    // CAGradientLayer's colors takes CGColors, not UIColors, so each colour is converted first.
    for (id c : colours) refs.push_back(color::cgColor(c));
    send<void>(g, "setColors:", ns::array(refs));
    send<void>(g, "setStartPoint:", start);
    send<void>(g, "setEndPoint:", end);
    // Index 0 places the gradient below the layer's other sublayers, so subviews draw over it.
    send<void>(layer, "insertSublayer:atIndex:", g, 0u);
}

void setIvar(id object, const char* name, id value) {
    if (object) host::setIvar(object, name, value);
}

void assign(id object, const std::string& property, id value) {
    if (!object) return;
    std::string setter = "set" + property + ":";
    // Upper-cases the property's first letter, e.g. "backgroundView" becomes "setBackgroundView:",
    // and the ivar fallback becomes "_backgroundView".
    setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
    if (host::respondsTo(object, sel(setter.c_str()))) return send<void>(object, setter.c_str(), value);
    host::setIvar(object, ("_" + property).c_str(), value);
}

id appIcon(CGPoint origin, id colour, const std::string& letter, const std::string& name, id nameColour) {
    // 76 points tall with a name, leaving room under the 60-point image for the label at y 63.
    id icon = view("SBIconView", {origin, {60, name.empty() ? 60.0 : 76.0}});
    if (!icon) icon = view("UIView", {origin, {60, name.empty() ? 60.0 : 76.0}});
    id image = add(icon, view("SBIconImageView", {{0, 0}, {60, 60}}, colour));
    round(image, 13.5);
    add(image, label({{0, 0}, {60, 60}}, letter, {28, true, color::whiteColor(), Align::Centre, 1}));
    setIvar(icon, "_iconImageView", image);
    if (!name.empty()) {
        // x −8 with width 76 centres the label on the 60-point image, since −8 + 38 = 30.
        id text = add(icon, label({{-8, 63}, {76, 14}}, name, {11, false, nameColour, Align::Centre, 1}));
        setIvar(icon, "_labelView", text);
    }
    return icon;
}

// --- tables ----------------------------------------------------------------------

id tableView(CGRect frame, bool grouped) {
    Class cls = host::lookUpClass("UITableView");
    if (!cls) return view("UIView", frame, color::whiteColor());
    // Style 1 is UITableViewStyleGrouped and 0 is plain.
    return host::autorelease(send<id>(send<id>(cls, "alloc"), "initWithFrame:style:", frame, grouped ? 1L : 0L));
}

id tableCell(id table, CGRect frame, long style, const char* title, const char* subtitle, bool firstInSection) {
    Class cls = host::lookUpClass("UITableViewCell");
    if (!cls) return add(table, view("UIView", frame, color::whiteColor()));
    id cell = host::autorelease(
        send<id>(send<id>(cls, "alloc"), "initWithStyle:reuseIdentifier:", style, ns::string("Cell")));
    // The cell is placed by frame, because no data source lays it out.
    send<void>(cell, "setFrame:", frame);
    send<void>(send<id>(cell, "textLabel"), "setText:", ns::string(title));
    if (subtitle) {
        id detail = send<id>(cell, "detailTextLabel");
        send<void>(detail, "setText:", ns::string(subtitle));
        send<void>(detail, "setTextColor:", grey(0.45));
    }
    // Private setter, sent only to the first cell of a section so it draws the separator above
    // itself.
    if (firstInSection) send<void>(cell, "_setDrawsTopSeparator:", true);
    return add(table, cell);
}

double sectionView(id table, double y, double width, const char* title, bool footer, double height) {
    Class cls = host::lookUpClass("UITableViewHeaderFooterView");
    // The height is still added when the class is missing, so rows below keep their positions.
    if (!cls) return y + height;
    id v = host::autorelease(send<id>(send<id>(cls, "alloc"), "initWithReuseIdentifier:", ns::string("Section")));
    send<void>(v, "setFrame:", CGRect{{0, y}, {width, height}});
    send<void>(v, "_setIsFooter:", footer);
    send<void>(send<id>(v, "textLabel"), "setText:", ns::string(title));
    add(table, v);
    return y + height;
}

}  // namespace scenes::kit

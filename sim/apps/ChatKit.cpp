/*
 * Adds ChatKit's classes to the runtime and gives them behaviour by attaching the plain functions
 * below as Objective-C methods. Colour requests on a theme go through a palette, dark when the
 * theme is a `CKUIThemeDark` and light otherwise; views reach the theme through the behaviour
 * object that `sharedBehaviors` caches on its class. Each view's `initWithFrame:` builds its
 * subviews and stores them in ivars, and its layout method re-reads them, sets their frames and
 * paints them from the current theme on every pass. Classes must be declared before methods are
 * added, because `method` looks each class up by name.
 */
#include "sim/apps/ChatKit.h"

#include "sim/apps/StockApps.h"

#include "sim/device/Device.h"
#include "sim/render/ViewTreeReader.h"
#include "sim/uikit/Collection.h"
#include "sim/uikit/Color.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/PrivateClasses.h"
#include "sim/uikit/Support.h"
#include "sim/uikit/TableCell.h"
#include "sim/uikit/Text.h"

#include <string_view>

namespace sim {

namespace {

// The rectangle at the origin with the device's screen size; both the pad test and the list's root
// view use it.
CGRect screenBounds() { return {{0, 0}, currentProcess().device().screenSize()}; }

// --- themes ------------------------------------------------------------------------

// The colours a theme answers, light and dark.
struct Palette {
    // The order of these fields fixes the meaning of `kLight` and `kDark`, which fill them by
    // position: the first value is `background` and the thirteenth is `barTitle`.
    color::RGBA background, sender, summary, date, separator, transcript, receivedBalloon, receivedText, entryField,
        entryBorder, entryText, bar, barTitle;
};
// By position, the fourth value `{0.56, 0.56, 0.58, 1}` is the date colour and the last `{0, 0, 0,
// 1}` is the bar title.
constexpr Palette kLight{{1, 1, 1, 1},          {0, 0, 0, 1},          {0.56, 0.56, 0.58, 1}, {0.56, 0.56, 0.58, 1},
                         {0.78, 0.78, 0.8, 1},  {1, 1, 1, 1},          {0.9, 0.9, 0.92, 1},   {0, 0, 0, 1},
                         {1, 1, 1, 1},          {0.78, 0.78, 0.8, 1},  {0, 0, 0, 1},          {0.97, 0.97, 0.97, 1},
                         {0, 0, 0, 1}};
constexpr Palette kDark{{0, 0, 0, 1},          {1, 1, 1, 1},          {0.6, 0.6, 0.63, 1},  {0.6, 0.6, 0.63, 1},
                        {0.2, 0.2, 0.22, 1},   {0, 0, 0, 1},          {0.17, 0.17, 0.18, 1}, {1, 1, 1, 1},
                        {0.11, 0.11, 0.12, 1}, {0.25, 0.25, 0.27, 1}, {1, 1, 1, 1},         {0.07, 0.07, 0.08, 1},
                        {1, 1, 1, 1}};

// The dark class is looked up on every call. When no `CKUIThemeDark` is declared, as in a process
// started without the dark theme framework, `dark` is null and every theme gets `kLight`.
const Palette& paletteOf(id theme) {
    Class dark = host::lookUpClass("CKUIThemeDark");
    return dark && host::isKindOf(theme, dark) ? kDark : kLight;
}

// One instantiation per palette field, chosen by the member pointer; `installChatKit` registers
// each one under its own colour selector on `CKUITheme`. A new colour object is built on each
// call.
template <color::RGBA Palette::*Field>
id themeColour(id self, SEL) {
    return makeColor(paletteOf(self).*Field);
}

// --- behaviour ----------------------------------------------------------------------

// The one behaviour object of the process: the phone's, or the pad's on a
// screen as wide as a tablet's. Kept by the class, for the life of the process.
id sharedBehaviors(id cls, SEL) {
    // Only the address of this static matters: it is a key unique to this function for the class's
    // association.
    static const char key = 0;
    if (id existing = host::associated(cls, &key)) return existing;
    // Decided once per receiving class, on the first call: a width of 390 gives the phone
    // behaviour and 1024 gives the pad's. Later calls return the cached object even if the screen
    // changes.
    bool pad = screenBounds().size.width >= 768;
    Strong behavior = Strong::adopt(allocInit(pad ? "CKUIBehaviorPad" : "CKUIBehaviorPhone"));
    // The association is made on the class that received the message, so a subclass sent
    // `sharedBehaviors` keeps a cache of its own.
    host::setAssociated(cls, &key, behavior, Association::Retain);
    return behavior;
}

// A fresh light theme on every request.
id behaviorTheme(id, SEL) { return host::autorelease(allocInit("CKUIThemeLight")); }

// The theme the application draws with now.
id currentTheme() {
    // Selectors are resolved once; the class is looked up on each call. Going through
    // `CKUIBehavior` means the cache is the one on that class.
    static SEL shared = sel("sharedBehaviors"), theme = sel("theme");
    return send<id>(send<id>(host::lookUpClass("CKUIBehavior"), shared), theme);
}
// A missing theme gives a null colour, which the setters below pass on unchanged. The selector is
// built from `name` on every call.
id colourOf(id theme, const char* name) { return theme ? send<id>(theme, sel(name)) : nullptr; }

void setBackground(id view, id colour) {
    static SEL s = sel("setBackgroundColor:");
    send<void>(view, s, colour);
}
void setTextColour(id view, id colour) {
    static SEL s = sel("setTextColor:");
    send<void>(view, s, colour);
}
void setFrameOf(id view, CGRect frame) {
    static SEL s = sel("setFrame:");
    send<void>(view, s, frame);
}
// The label comes from alloc/init and is returned still owned by the caller, besides being added
// to `parent`; callers hand it to `keepIn`, which drops that ownership.
id addLabel(id parent, double size, bool bold) {
    static SEL addSubview = sel("addSubview:"), setFont = sel("setFont:");
    id label = allocInit("UILabel");
    send<void>(label, setFont, makeFont(size, bold));
    send<void>(parent, addSubview, label);
    return label;
}
// Returns null when the class is not declared, and then adds nothing. The view starts with a zero
// frame until a layout pass sizes it, and like `addLabel` it is returned owned.
id addView(id parent, const char* className) {
    static SEL addSubview = sel("addSubview:"), alloc = sel("alloc"), initWithFrame = sel("initWithFrame:");
    Class cls = host::lookUpClass(className);
    if (!cls) return nullptr;
    id view = send<id>(send<id>(cls, alloc), initWithFrame, CGRect{});
    send<void>(parent, addSubview, view);
    return view;
}
// Stores the value and then releases the caller's reference, so `value` must be one the caller
// owns, such as a result of `addLabel` or `addView`.
void keepIn(id object, const char* ivar, id value) {
    host::setIvar(object, ivar, value);
    host::release(value);
}

// --- conversation list ---------------------------------------------------------------

// A row of the conversation list: a round avatar, the sender, the date and
// two lines of the last message, in the theme's colours.
id initConversationCell(id self, SEL cmd, CGRect frame) {
    // The inherited initialiser runs first; a null result ends setup before any subview is built.
    self = superSend<id>("CKConversationListCell", self, cmd, frame);
    if (!self) return self;
    id content = send<id>(self, sel("contentView"));
    id avatar = addView(content, "UIView");
    // A radius of 22.5 is half of the 45-point side set in layout, which makes the avatar a
    // circle.
    send<void>(send<id>(avatar, sel("layer")), sel("setCornerRadius:"), 22.5);
    setBackground(avatar, makeColor({0.62, 0.64, 0.7, 1}));
    keepIn(self, "_avatarView", avatar);
    keepIn(self, "_fromLabel", addLabel(content, 17, true));
    keepIn(self, "_dateLabel", addLabel(content, 15, false));
    // UIKit's alignment value 2 is right-aligned, so the date sits flush against the cell's right
    // edge.
    send<void>(host::ivar(self, "_dateLabel"), sel("setTextAlignment:"), 2L);
    id summary = addLabel(content, 15, false);
    send<void>(summary, sel("setNumberOfLines:"), 2L);
    keepIn(self, "_summaryLabel", summary);
    // The 75-point inset lines the separator up with the labels, which also start at x 75.
    send<void>(self, sel("_setSeparatorInsetLeft:"), 75.0);
    return self;
}

void layoutConversationCell(id self, SEL cmd) {
    superSend<void>("CKConversationListCell", self, cmd);
    CGRect bounds = send<CGRect>(self, sel("bounds"));
    double w = bounds.size.width;
    // Example: a 375 by 80 cell centres the avatar at y 17.5, gives the sender 205 points of
    // width, and puts the date at x 275 with width 88, leaving a 12-point right margin.
    setFrameOf(host::ivar(self, "_avatarView"), CGRectMake(15, (bounds.size.height - 45) / 2, 45, 45));
    setFrameOf(host::ivar(self, "_fromLabel"), CGRectMake(75, 10, w - 170, 22));
    setFrameOf(host::ivar(self, "_dateLabel"), CGRectMake(w - 100, 10, 88, 20));
    setFrameOf(host::ivar(self, "_summaryLabel"), CGRectMake(75, 32, w - 90, 38));
    // Colours are applied at every layout pass rather than at init, so a different theme reaches
    // the cell at its next layout.
    id theme = currentTheme();
    setBackground(self, colourOf(theme, "conversationListBackgroundColor"));
    setTextColour(host::ivar(self, "_fromLabel"), colourOf(theme, "conversationListSenderColor"));
    setTextColour(host::ivar(self, "_summaryLabel"), colourOf(theme, "conversationListSummaryColor"));
    setTextColour(host::ivar(self, "_dateLabel"), colourOf(theme, "conversationListDateColor"));
    setBackground(host::ivar(self, "_separatorView"), colourOf(theme, "conversationListSeparatorColor"));
}

// The list's own screen: a title bar over a plain table.
void loadConversationList(id self, SEL) {
    // The root view covers the whole screen; it is autoreleased because `setView:` keeps it.
    id view = host::autorelease(send<id>(send<id>(host::lookUpClass("UIView"), sel("alloc")), sel("initWithFrame:"),
                                         screenBounds()));
    send<void>(self, sel("setView:"), view);
    id bar = addView(view, "UIView");
    keepIn(self, "_titleBar", bar);
    id title = addLabel(bar, 34, true);
    send<void>(title, sel("setText:"), makeString("Messages"));
    keepIn(self, "_titleLabel", title);
    // Style 0 is a plain table. It is created owned, added to the root view, and then `keepIn`
    // releases the creation reference.
    id table = send<id>(send<id>(host::lookUpClass("UITableView"), sel("alloc")), sel("initWithFrame:style:"),
                        CGRect{}, 0L);
    send<void>(view, sel("addSubview:"), table);
    keepIn(self, "_table", table);
}

void layoutConversationList(id self, SEL) {
    id view = send<id>(self, sel("view"));
    CGRect bounds = send<CGRect>(view, sel("bounds"));
    // A 116-point title bar, with the table filling the rest: on an 812-point-tall screen the
    // table is 696 points tall.
    setFrameOf(host::ivar(self, "_titleBar"), CGRectMake(0, 0, bounds.size.width, 116));
    setFrameOf(host::ivar(self, "_titleLabel"), CGRectMake(16, 66, bounds.size.width - 32, 44));
    setFrameOf(host::ivar(self, "_table"), CGRectMake(0, 116, bounds.size.width, bounds.size.height - 116));
    id theme = currentTheme();
    setBackground(view, colourOf(theme, "conversationListBackgroundColor"));
    setBackground(host::ivar(self, "_titleBar"), colourOf(theme, "navigationBarColor"));
    setTextColour(host::ivar(self, "_titleLabel"), colourOf(theme, "navigationBarTitleColor"));
    setBackground(host::ivar(self, "_table"), colourOf(theme, "conversationListBackgroundColor"));
}

id conversationTable(id self, SEL) {
    // Asking for `view` first makes the controller load it, so `_table` already exists even when
    // `tableView` is the first message sent.
    send<id>(self, sel("view"));
    return host::ivar(self, "_table");
}

// --- transcript ----------------------------------------------------------------------

void layoutTranscript(id self, SEL cmd) {
    superSend<void>("CKTranscriptCollectionView", self, cmd);
    setBackground(self, colourOf(currentTheme(), "transcriptBackgroundColor"));
}

// A text balloon: a received one in the theme's balloon colour, a sent one
// a blue gradient view with white text.
id initTextBalloon(id self, SEL cmd, CGRect frame) {
    self = superSend<id>("CKTextBalloonView", self, cmd, frame);
    if (!self) return self;
    // The corner radius, together with clipping, rounds the sent balloon's gradient subview as
    // well as the balloon itself.
    send<void>(send<id>(self, sel("layer")), sel("setCornerRadius:"), 17.0);
    send<void>(self, sel("setClipsToBounds:"), true);
    id text = addView(self, "CKBalloonTextView");
    send<void>(text, sel("setEditable:"), false);
    keepIn(self, "_textView", text);
    return self;
}

// Value 1 marks a sent balloon. The gradient is created at most once, on the first switch to 1,
// and sent to the back so the text view stays above it.
void setBalloonOrientation(id self, SEL, long orientation) {
    host::setIntegerIvar(self, "_orientation", orientation);
    if (orientation == 1 && !host::ivar(self, "_gradientView")) {
        id gradient = addView(self, "CKGradientView");
        send<void>(self, sel("sendSubviewToBack:"), gradient);
        setBackground(gradient, makeColor({0.05, 0.52, 1, 1}));
        keepIn(self, "_gradientView", gradient);
    }
}
// A balloon whose `_orientation` was never set reads as 0, a received balloon.
long balloonOrientation(id self, SEL) { return static_cast<long>(host::integerIvar(self, "_orientation").value_or(0)); }

void layoutTextBalloon(id self, SEL cmd) {
    superSend<void>("CKTextBalloonView", self, cmd);
    CGRect bounds = send<CGRect>(self, sel("bounds"));
    setFrameOf(host::ivar(self, "_gradientView"), bounds);
    // The text is inset 12 points at the sides and 7 at top and bottom: a 200 by 40 balloon gives
    // a 176 by 26 text view.
    setFrameOf(host::ivar(self, "_textView"), CGRectMake(12, 7, bounds.size.width - 24, bounds.size.height - 14));
    bool sent = balloonOrientation(self, nullptr) == 1;
    id theme = currentTheme();
    // A sent balloon clears its own background so that its blue gradient shows, and uses white
    // text instead of the theme's colours.
    setBackground(self, sent ? color::clear() : colourOf(theme, "receivedBalloonColor"));
    setTextColour(host::ivar(self, "_textView"),
                  sent ? color::whiteColor() : colourOf(theme, "receivedBalloonTextColor"));
}

// A balloon's text view draws its text like a label.
void readBalloonText(id view, render::Node& node) {
    // Registered only for `CKBalloonTextView`, a `UITextView` subclass, which this cast relies on.
    // Empty text leaves the node without text, and with no text colour the render default is kept.
    auto* t = static_cast<TextViewObject*>(view);
    std::string text = stringOf(t->text.get());
    if (text.empty()) return;
    render::Text out;
    out.text = text;
    if (t->textColor) out.colour = render::colourOf(t->textColor.get());
    out.size = 17;
    out.lines = 0;
    node.text = out;
}

// The entry view: a rounded field with its placeholder, in the theme's colours.
id initEntryView(id self, SEL cmd, CGRect frame) {
    self = superSend<id>("CKMessageEntryView", self, cmd, frame);
    if (!self) return self;
    // The field's rounded border width is set here, but its border colour depends on the theme, so
    // layout sets it.
    id field = addView(self, "CKTextComponentView");
    send<void>(send<id>(field, sel("layer")), sel("setCornerRadius:"), 16.0);
    send<void>(send<id>(field, sel("layer")), sel("setBorderWidth:"), 1.0);
    keepIn(self, "_contentView", field);
    id placeholder = addLabel(field, 17, false);
    send<void>(placeholder, sel("setText:"), makeString("iMessage"));
    keepIn(self, "_placeholderLabel", placeholder);
    return self;
}

void layoutEntryView(id self, SEL cmd) {
    superSend<void>("CKMessageEntryView", self, cmd);
    CGRect bounds = send<CGRect>(self, sel("bounds"));
    id field = host::ivar(self, "_contentView");
    // Example: a 375 by 44 entry view gives a field at (52, 6) of size 311 by 32, and a
    // placeholder inside it at x 12 with size 287 by 32.
    setFrameOf(field, CGRectMake(52, 6, bounds.size.width - 64, bounds.size.height - 12));
    setFrameOf(host::ivar(self, "_placeholderLabel"), CGRectMake(12, 0, bounds.size.width - 88, bounds.size.height - 12));
    id theme = currentTheme();
    setBackground(self, colourOf(theme, "navigationBarColor"));
    setBackground(field, colourOf(theme, "entryFieldBackgroundColor"));
    id border = colourOf(theme, "entryFieldBorderColor");
    // A layer takes a CGColor, not a UIColor, so the theme's colour is converted first.
    send<void>(send<id>(field, sel("layer")), sel("setBorderColor:"), send<id>(border, sel("CGColor")));
    setTextColour(host::ivar(self, "_placeholderLabel"), colourOf(theme, "conversationListSummaryColor"));
}

// The conversation's title bar, in the theme's bar colour; its title (the
// contact's name) in the theme's title colour.
id initNavigationCanvas(id self, SEL cmd, CGRect frame) {
    self = superSend<id>("CKNavigationBarCanvasView", self, cmd, frame);
    if (!self) return self;
    // Alignment 1 centres the 12-point title across the bar.
    id title = addLabel(self, 12, false);
    send<void>(title, sel("setTextAlignment:"), 1L);
    keepIn(self, "_titleView", title);
    return self;
}

void layoutNavigationCanvas(id self, SEL cmd) {
    superSend<void>("CKNavigationBarCanvasView", self, cmd);
    CGRect bounds = send<CGRect>(self, sel("bounds"));
    // The title is 18 points tall and placed 28 points above the bottom, leaving a 10-point gap
    // below it.
    setFrameOf(host::ivar(self, "_titleView"), CGRectMake(0, bounds.size.height - 28, bounds.size.width, 18));
    id theme = currentTheme();
    setBackground(self, colourOf(theme, "navigationBarColor"));
    setTextColour(host::ivar(self, "_titleView"), colourOf(theme, "navigationBarTitleColor"));
}

// --- app strip -----------------------------------------------------------------------

// The strip of application icons under the entry view, light grey, its
// cells white squares with a coloured icon. Its colours are fixed; the
// theme does not reach it.
id initSwitcherFooter(id self, SEL cmd, CGRect frame) {
    self = superSend<id>("CKBrowserSwitcherFooterView", self, cmd, frame);
    if (!self) return self;
    setBackground(self, makeColor({0.96, 0.96, 0.97, 1}));
    // One cell is built for each of these five colours.
    const color::RGBA icons[] = {{0.2, 0.6, 1, 1}, {1, 0.3, 0.35, 1}, {0.3, 0.8, 0.4, 1}, {1, 0.75, 0.1, 1},
                                 {0.6, 0.4, 0.9, 1}};
    for (const auto& colour : icons) {
        id cell = addView(self, "CKBrowserPluginCell");
        setBackground(cell, color::whiteColor());
        send<void>(send<id>(cell, sel("layer")), sel("setCornerRadius:"), 8.0);
        id icon = addView(send<id>(cell, sel("contentView")), "UIView");
        setBackground(icon, makeColor(colour));
        send<void>(send<id>(icon, sel("layer")), sel("setCornerRadius:"), 7.0);
        // Their superviews now keep them; no ivar records them, so layout finds them again through
        // `subviews`.
        host::release(icon);
        host::release(cell);
    }
    return self;
}

void layoutSwitcherFooter(id self, SEL cmd) {
    superSend<void>("CKBrowserSwitcherFooterView", self, cmd);
    CGRect bounds = send<CGRect>(self, sel("bounds"));
    // Subviews that are not plugin cells are skipped, so any other views in the footer keep their
    // own frames.
    Class cellClass = host::lookUpClass("CKBrowserPluginCell");
    // Cells are squares 12 points shorter than the strip, spaced 12 apart: a 60-point strip gives
    // 48-point cells at x 12, 72, 132, each with a 36-point icon inset by 6.
    double side = bounds.size.height - 12, x = 12;
    for (id cell : ns::items(send<id>(self, sel("subviews")))) {
        if (!host::isKindOf(cell, cellClass)) continue;
        setFrameOf(cell, CGRectMake(x, 6, side, side));
        for (id icon : ns::items(send<id>(send<id>(cell, sel("contentView")), sel("subviews"))))
            setFrameOf(icon, CGRectMake(6, 6, side - 12, side - 12));
        x += side + 12;
    }
}

// Each entry names a class, its superclass and the object ivars that `keepIn` and `host::ivar`
// use. For `CKTextBalloonView` the last list holds `_orientation`, the ivar the integer ivar calls
// read and write.
const PrivateClass kClasses[] = {
    {"CKUITheme", "NSObject"},
    {"CKUIThemeLight", "CKUITheme"},
    {"CKUIBehavior", "NSObject"},
    {"CKUIBehaviorPhone", "CKUIBehavior"},
    {"CKUIBehaviorPad", "CKUIBehavior"},
    {"CKConversationListCell", "UITableViewCell", {"_avatarView", "_fromLabel", "_dateLabel", "_summaryLabel"}},
    {"CKConversationListController", "UIViewController", {"_titleBar", "_titleLabel", "_table"}},
    {"CKTranscriptCollectionView", "UICollectionView"},
    {"CKBalloonView", "UIView"},
    {"CKColoredBalloonView", "CKBalloonView"},
    {"CKTextBalloonView", "CKColoredBalloonView", {"_gradientView", "_textView"}, {}, {}, {}, {}, {"_orientation"}},
    {"CKBalloonTextView", "UITextView"},
    {"CKGradientView", "UIView"},
    {"CKTextComponentView", "UIView"},
    {"CKMessageEntryView", "UIView", {"_contentView", "_placeholderLabel"}},
    {"CKNavigationBarCanvasView", "UIView", {"_titleView"}},
    {"CKBrowserSwitcherFooterView", "UIView"},
    {"CKBrowserPluginCell", "UICollectionViewCell"},
    // The contact card, unless a contacts framework brought its own.
    {"CNContactViewController", "UIViewController"},
};

// The type encoding is derived from the function's own signature, so each function must take
// `self` and `SEL` first, followed by the selector's arguments. `classMethod` adds to the
// metaclass, which makes the method a class method.
template <class F>
void method(Runtime& rt, const char* className, const char* name, F* fn) {
    rt.addMethod(rt.lookUp(className), sel(name), reinterpret_cast<IMP>(fn), encoding::ofFunction(fn));
}
template <class F>
void classMethod(Runtime& rt, const char* className, const char* name, F* fn) {
    rt.addMethod(rt.lookUp(className)->meta, sel(name), reinterpret_cast<IMP>(fn), encoding::ofFunction(fn));
}

}  // namespace

// True for Messages and for the message compose service, matched by bundle identifier alone.
bool livesWithChatKit(const Device&, const Identity& identity) {
    return identity.bundleIdentifier == apps::kMessages.bundleIdentifier ||
           identity.bundleIdentifier == apps::kMessageCompose.bundleIdentifier;
}

// Leaves out the identity named `kWithoutDarkTheme`. Such a process declares no `CKUIThemeDark`,
// so `paletteOf` answers light for every theme.
bool livesWithChatKitDarkTheme(const Device& device, const Identity& identity) {
    return livesWithChatKit(device, identity) && identity.name != chatkit::kWithoutDarkTheme;
}

void installChatKitDarkTheme(Runtime& rt) { declare(rt, "CKUIThemeDark", "CKUITheme"); }

// The colour methods go on `CKUITheme`, so the light theme and, when declared, the dark theme both
// inherit them.
void installChatKit(Runtime& rt) {
    declare(rt, kClasses);
    method(rt, "CKUITheme", "conversationListBackgroundColor", &themeColour<&Palette::background>);
    method(rt, "CKUITheme", "conversationListSenderColor", &themeColour<&Palette::sender>);
    method(rt, "CKUITheme", "conversationListSummaryColor", &themeColour<&Palette::summary>);
    method(rt, "CKUITheme", "conversationListDateColor", &themeColour<&Palette::date>);
    method(rt, "CKUITheme", "conversationListSeparatorColor", &themeColour<&Palette::separator>);
    method(rt, "CKUITheme", "transcriptBackgroundColor", &themeColour<&Palette::transcript>);
    method(rt, "CKUITheme", "receivedBalloonColor", &themeColour<&Palette::receivedBalloon>);
    method(rt, "CKUITheme", "receivedBalloonTextColor", &themeColour<&Palette::receivedText>);
    method(rt, "CKUITheme", "entryFieldBackgroundColor", &themeColour<&Palette::entryField>);
    method(rt, "CKUITheme", "entryFieldBorderColor", &themeColour<&Palette::entryBorder>);
    method(rt, "CKUITheme", "entryFieldTextColor", &themeColour<&Palette::entryText>);
    method(rt, "CKUITheme", "navigationBarColor", &themeColour<&Palette::bar>);
    method(rt, "CKUITheme", "navigationBarTitleColor", &themeColour<&Palette::barTitle>);
    classMethod(rt, "CKUIBehavior", "sharedBehaviors", &sharedBehaviors);
    method(rt, "CKUIBehavior", "theme", &behaviorTheme);
    method(rt, "CKConversationListCell", "initWithFrame:", &initConversationCell);
    method(rt, "CKConversationListCell", "layoutSubviews", &layoutConversationCell);
    method(rt, "CKConversationListController", "loadView", &loadConversationList);
    method(rt, "CKConversationListController", "viewWillLayoutSubviews", &layoutConversationList);
    method(rt, "CKConversationListController", "tableView", &conversationTable);
    method(rt, "CKTranscriptCollectionView", "layoutSubviews", &layoutTranscript);
    method(rt, "CKTextBalloonView", "initWithFrame:", &initTextBalloon);
    method(rt, "CKTextBalloonView", "orientation", &balloonOrientation);
    method(rt, "CKTextBalloonView", "setOrientation:", &setBalloonOrientation);
    method(rt, "CKTextBalloonView", "layoutSubviews", &layoutTextBalloon);
    method(rt, "CKMessageEntryView", "initWithFrame:", &initEntryView);
    method(rt, "CKMessageEntryView", "layoutSubviews", &layoutEntryView);
    method(rt, "CKNavigationBarCanvasView", "initWithFrame:", &initNavigationCanvas);
    method(rt, "CKNavigationBarCanvasView", "layoutSubviews", &layoutNavigationCanvas);
    method(rt, "CKBrowserSwitcherFooterView", "initWithFrame:", &initSwitcherFooter);
    method(rt, "CKBrowserSwitcherFooterView", "layoutSubviews", &layoutSwitcherFooter);
    render::registerContentReader("CKBalloonTextView", &readBalloonText);
}

namespace chatkit {

Identity messagesApp() {
    Identity identity{"Messages", "com.apple.MobileSMS", std::nullopt, "/Applications/MobileSMS.app/MobileSMS", {}, true};
    // The argument list begins with the executable path, in the usual argv[0] position.
    identity.arguments = {identity.executablePath};
    return identity;
}

Identity messagesAppWithoutDarkTheme() {
    Identity identity = messagesApp();
    // Only the name changes; the bundle identifier stays the same, so `livesWithChatKit` still
    // matches while `livesWithChatKitDarkTheme` does not.
    identity.name = kWithoutDarkTheme;
    return identity;
}

}  // namespace chatkit

}  // namespace sim

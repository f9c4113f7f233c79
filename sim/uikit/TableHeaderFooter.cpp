/*
 * Implements UITableViewHeaderFooterView. Initialisation builds a background view at index 0, a
 * content view above it and a label inside the content view. initWithReuseIdentifier: records the
 * identifier and forwards to initWithFrame: with a 320 by 28 frame. Each layoutSubviews restyles
 * the background and label again, according to whether the enclosing table is grouped and whether
 * the view is a footer.
 */
#include "sim/uikit/TableHeaderFooter.h"

#include "sim/uikit/Color.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/Support.h"

#include <cctype>

namespace sim {

namespace {

TableHeaderFooterObject* H(id self) { return as<TableHeaderFooterObject>(self); }

void setFrameOf(id view, CGRect frame) {
    static SEL s = sel("setFrame:");
    send<void>(view, s, frame);
}
// Returns null when the class is not registered; installTableHeaderFooterViews registers both
// helper classes before this class.
id made(const char* className) {
    static SEL alloc = sel("alloc"), initWithFrame = sel("initWithFrame:");
    Class cls = host::lookUpClass(className);
    return cls ? send<id>(send<id>(cls, alloc), initWithFrame, CGRect{}) : nullptr;
}

id initHeaderFooter(id self, SEL cmd, CGRect frame) {
    static SEL addSubview = sel("addSubview:"), insertSubview = sel("insertSubview:atIndex:");
    self = superSend<id>("UITableViewHeaderFooterView", self, cmd, frame);
    if (!self) return self;
    auto* h = H(self);
    h->backgroundView = Strong::adopt(made("_UITableViewHeaderFooterViewBackground"));
    // Index 0 keeps the background behind the content view added next.
    send<void>(self, insertSubview, h->backgroundView.get(), 0L);
    h->contentView = Strong::adopt(made("_UITableViewHeaderFooterContentView"));
    send<void>(self, addSubview, h->contentView.get());
    h->textLabel = Strong::adopt(allocInit("UILabel"));
    send<void>(h->contentView.get(), addSubview, h->textLabel.get());
    return self;
}

id initWithReuseIdentifier(id self, SEL, id identifier) {
    static SEL initWithFrame = sel("initWithFrame:");
    H(self)->reuseIdentifier = identifier;
    return send<id>(self, initWithFrame, CGRectMake(0, 0, 320, 28));
}

void setHeaderBackgroundView(id self, SEL, id view) {
    static SEL removeFromSuperview = sel("removeFromSuperview"), insertSubview = sel("insertSubview:atIndex:");
    auto* h = H(self);
    // Setting the same view does nothing; a null view removes the background and leaves the slot
    // empty.
    if (h->backgroundView.get() == view) return;
    send<void>(h->backgroundView.get(), removeFromSuperview);
    h->backgroundView = view;
    if (view) send<void>(self, insertSubview, view, 0L);
}

// Uppercases byte by byte; the cast to unsigned char keeps bytes above 127 in the range that
// toupper accepts.
std::string upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// The look follows the style of the table the view is shown in.
void layoutHeaderFooter(id self, SEL cmd) {
    static SEL setBackgroundColor = sel("setBackgroundColor:"), setFont = sel("setFont:"),
               setTextColor = sel("setTextColor:"), setText = sel("setText:"), text = sel("text");
    // The superclass layout runs first, then the view sizes its background and content view to its
    // own bounds.
    superSend<void>("UITableViewHeaderFooterView", self, cmd);
    auto* h = H(self);
    CGRect bounds = h->bounds();
    setFrameOf(h->backgroundView, bounds);
    setFrameOf(h->contentView, bounds);
    auto* table = static_cast<TableViewObject*>(enclosingTable(self));
    // A view outside any table is styled as plain.
    bool grouped = table && table->style == kTableGrouped;
    id label = h->textLabel.get();
    if (grouped) {
        send<void>(h->backgroundView.get(), setBackgroundColor, color::clear());
        send<void>(label, setFont, makeFont(13));
        send<void>(label, setTextColor, makeColor({0.43, 0.43, 0.45, 1}));
        // A grouped header reads its label's text back and sets it again in capitals on every
        // layout; text already in capitals comes out the same, so repeated layouts are stable.
        if (!h->footer) send<void>(label, setText, makeString(upper(stringOf(send<id>(label, text)))));
        // A header's text sits 24 above the bottom, so y is 4 in a 28-high header; a footer's text
        // sits at y 6.
        double y = h->footer ? 6 : bounds.size.height - 24;
        setFrameOf(label, CGRectMake(15, y, bounds.size.width - 30, 18));
        return;
    }
    // Plain style: a light grey band, bold 17-point black text, and a label that fills the full
    // height between 15-point margins.
    send<void>(h->backgroundView.get(), setBackgroundColor, makeColor({0.97, 0.97, 0.97, 1}));
    send<void>(label, setFont, makeFont(17, true));
    send<void>(label, setTextColor, color::black());
    setFrameOf(label, CGRectMake(15, 0, bounds.size.width - 30, bounds.size.height));
}

}  // namespace

// The background and content classes are plain UIView subclasses, registered before the view class
// that makes them.
void installTableHeaderFooterViews(Runtime& rt) {
    ClassBuilder<>(rt, "_UITableViewHeaderFooterViewBackground", "UIView");
    ClassBuilder<>(rt, "_UITableViewHeaderFooterContentView", "UIView");
    ClassBuilder<TableHeaderFooterObject>(rt, "UITableViewHeaderFooterView", "UIView")
        .method("initWithFrame:", &initHeaderFooter)
        .method("initWithReuseIdentifier:", &initWithReuseIdentifier)
        .readonly<&TableHeaderFooterObject::reuseIdentifier>("reuseIdentifier")
        .readonly<&TableHeaderFooterObject::contentView>("contentView")
        .readonly<&TableHeaderFooterObject::textLabel>("textLabel")
        .readonly<&TableHeaderFooterObject::backgroundView>("backgroundView")
        .method("setBackgroundView:", &setHeaderBackgroundView)
        .property<&TableHeaderFooterObject::footer>("_isFooter", "_setIsFooter:")
        .method("layoutSubviews", &layoutHeaderFooter)
        .ivar<&TableHeaderFooterObject::contentView>("_contentView")
        .ivar<&TableHeaderFooterObject::backgroundView>("_backgroundView")
        .ivar<&TableHeaderFooterObject::textLabel>("_label");
}

}  // namespace sim

// The kit's blocks: a section header (a title and a subtitle over the page's
// background) and a section container (rows stacked on a rounded card).
#include "sim/preferences/Kit.h"

#include "common/Color.h"
#include "common/Foundation.h"
#include "sim/uikit/Support.h"

namespace sim::preferences {

namespace {

// The same 16-point margin the rows use.
constexpr double kInset = 16;

template <class T>
T* self_(id self) {
    return static_cast<T*>(self);
}

void place(id view, CGRect frame) { send<void>(view, sel("setFrame:"), frame); }

id newLabel(id colour) {
    id label = allocInit("UILabel");
    send<void>(label, sel("setTextColor:"), colour);
    return label;
}

// --- section headers ---------------------------------------------------------------

id Header_init(id self, SEL cmd) {
    // On a nullptr result nothing is built and nullptr is returned.
    self = superSend<id>("STKSectionHeader", self, cmd);
    if (!self) return nullptr;
    auto* header = self_<SectionHeaderObject>(self);
    header->headerLabel = Strong::adopt(newLabel(color::black()));
    header->subtitleLabel = Strong::adopt(newLabel(color::white(0.43, 1)));
    send<void>(self, sel("addSubview:"), header->headerLabel.get());
    send<void>(self, sel("addSubview:"), header->subtitleLabel.get());
    return self;
}

void Header_setHeaderText(id self, SEL, id text) {
    send<void>(self_<SectionHeaderObject>(self)->headerLabel.get(), sel("setText:"), text);
}
void Header_setSubtitleText(id self, SEL, id text) {
    send<void>(self_<SectionHeaderObject>(self)->subtitleLabel.get(), sel("setText:"), text);
}
id Header_headerText(id self, SEL) { return send<id>(self_<SectionHeaderObject>(self)->headerLabel.get(), sel("text")); }
id Header_subtitleText(id self, SEL) {
    return send<id>(self_<SectionHeaderObject>(self)->subtitleLabel.get(), sel("text"));
}
// A fixed 64 points, covering the header label (12 to 38) and the subtitle label (40 to 58) laid
// out below.
double Header_preferredHeight(id, SEL) { return 64; }

void Header_layoutSubviews(id self, SEL cmd) {
    superSend<void>("STKSectionHeader", self, cmd);
    auto* header = self_<SectionHeaderObject>(self);
    double width = header->frame.size.width;
    // Both labels span the full width less the two insets, e.g. 343 of 375; unlike rows, no room
    // is kept on the right.
    place(header->headerLabel, CGRectMake(kInset, 12, width - 2 * kInset, 26));
    place(header->subtitleLabel, CGRectMake(kInset, 40, width - 2 * kInset, 18));
}

// --- section containers -------------------------------------------------------------

id Container_init(id self, SEL cmd) {
    self = superSend<id>("STKSectionContainer", self, cmd);
    if (!self) return nullptr;
    // The container itself is clear, and its white comes from the bubble view; clipping to the
    // 10-point rounded corners rounds the bubble and any rows drawn inside.
    send<void>(self, sel("setBackgroundColor:"), color::clear());
    send<void>(self, sel("_setContinuousCornerRadius:"), 10.0);
    send<void>(self, sel("setClipsToBounds:"), true);
    Strong bubble = Strong::adopt(allocInit("STKBubbleBackgroundView"));
    send<void>(bubble.get(), sel("setBackgroundColor:"), color::whiteColor());
    send<void>(self, sel("addSubview:"), bubble.get());
    self_<SectionContainerObject>(self)->bubble = std::move(bubble);
    return self;
}

void Container_addRow(id self, SEL, id row) {
    // A nil row is ignored; otherwise the row is kept in order in rows, added as a subview, and a
    // new layout is requested.
    if (!row) return;
    self_<SectionContainerObject>(self)->rows.emplace_back(row);
    send<void>(self, sel("addSubview:"), row);
    send<void>(self, sel("setNeedsLayout"));
}

id Container_rows(id self, SEL) { return makeArray(self_<SectionContainerObject>(self)->rows); }

// The sum of the rows' preferred heights with no padding, e.g. a 44-point switch row plus a
// 76-point slider row gives 120; an empty container is 0.
double Container_preferredHeight(id self, SEL) {
    static SEL height = sel("preferredHeight");
    double total = 0;
    for (const Strong& row : self_<SectionContainerObject>(self)->rows) total += send<double>(row.get(), height);
    return total;
}

void Container_layoutSubviews(id self, SEL cmd) {
    superSend<void>("STKSectionContainer", self, cmd);
    static SEL height = sel("preferredHeight");
    auto* container = self_<SectionContainerObject>(self);
    place(container->bubble, CGRectMake(0, 0, container->frame.size.width, container->frame.size.height));
    double y = 0;
    // Rows stack top to bottom in the order added, full width and each at its own preferredHeight,
    // so the total matches Container_preferredHeight.
    for (const Strong& row : container->rows) {
        double h = send<double>(row.get(), height);
        place(row, CGRectMake(0, y, container->frame.size.width, h));
        y += h;
    }
}

id Container_sectionViewController(id self, SEL) {
    return self_<SectionContainerObject>(self)->sectionViewController.get();
}
void Container_setSectionViewController(id self, SEL, id controller) {
    // Stored as a WeakRef; Row_page reads the page through this, so a row in this container has no
    // page until it is set.
    self_<SectionContainerObject>(self)->sectionViewController = WeakRef(controller);
}

}  // namespace

void installSectionBlocks(Runtime& rt) {
    ClassBuilder<SectionHeaderObject>(rt, "STKSectionHeader", "UIView")
        .method("init", &Header_init)
        .method("setHeaderText:", &Header_setHeaderText)
        .method("setSubtitleText:", &Header_setSubtitleText)
        .method("headerText", &Header_headerText)
        .method("subtitleText", &Header_subtitleText)
        .method("preferredHeight", &Header_preferredHeight)
        .method("layoutSubviews", &Header_layoutSubviews);

    // A subclass with no methods of its own, used as the container's background view.
    ClassBuilder<ViewObject>(rt, "STKBubbleBackgroundView", "UIView");

    ClassBuilder<SectionContainerObject>(rt, "STKSectionContainer", "UIView")
        .method("init", &Container_init)
        .method("addRow:", &Container_addRow)
        .method("rows", &Container_rows)
        .method("preferredHeight", &Container_preferredHeight)
        .method("layoutSubviews", &Container_layoutSubviews)
        .method("sectionViewController", &Container_sectionViewController)
        .method("setSectionViewController:", &Container_setSectionViewController);
}

}  // namespace sim::preferences

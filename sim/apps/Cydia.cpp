// The package manager Cydia's cells, which draw their own text: a cell's
// content view (`CyteTableViewCellContentView`) asks the cell it belongs to
// to draw its content (`drawContentRect:`); a package cell fills its icon and
// draws its name and description with NSString's drawing, each in a fill
// colour of its own (commercial packages' names in blue). The package page
// is a legacy web view. Lives in Cydia only.
#include "sim/apps/OutsideApps.h"

#include "common/Color.h"
#include "common/Foundation.h"
#include "sim/foundation/Foundation.h"
#include "sim/uikit/Drawing.h"
#include "sim/uikit/Label.h"
#include "sim/uikit/PrivateClasses.h"
#include "sim/uikit/Support.h"
#include "sim/uikit/TableCell.h"

namespace sim::apps {

namespace {

const PrivateClass kCydiaClasses[] = {
    {"CyteTableViewCellContentView", "UIView"},
    {"CyteTableViewCell", "UITableViewCell", {"_content"}},
    {"PackageCell", "CyteTableViewCell", {"commercial_"}, {"name", "summary", "iconColor"}},
    {"CyteWebViewController", "UIViewController", {"_webView"}},
};

// The cell a content view belongs to: the nearest CyteTableViewCell above it.
id owningCell(id view) {
    Class cell = host::lookUpClass("CyteTableViewCell");
    for (id v = send<id>(view, sel("superview")); v; v = send<id>(v, sel("superview")))
        if (host::isKindOf(v, cell)) return v;
    return nullptr;
}

void contentDrawRect(id self, SEL, CGRect rect) {
    static SEL drawContent = sel("drawContentRect:");
    if (id cell = owningCell(self); cell && host::respondsTo(cell, drawContent)) send<void>(cell, drawContent, rect);
}

// The cell draws through its content view, which covers its content area and
// is drawn again whenever the cell lays out.
id cyteCellInit(id self, SEL cmd, CGRect frame) {
    self = superSend<id>("CyteTableViewCell", self, cmd, frame);
    if (!self) return self;
    id content = send<id>(send<id>(host::lookUpClass("CyteTableViewCellContentView"), sel("alloc")),
                          sel("initWithFrame:"), CGRect{{0, 0}, frame.size});
    send<void>(content, sel("setBackgroundColor:"), color::whiteColor());
    send<void>(send<id>(self, sel("contentView")), sel("addSubview:"), content);
    host::setIvar(self, "_content", content);
    host::release(content);
    return self;
}

void cyteCellLayout(id self, SEL cmd) {
    superSend<void>("CyteTableViewCell", self, cmd);
    id content = host::ivar(self, "_content");
    CGRect bounds = send<CGRect>(send<id>(self, sel("contentView")), sel("bounds"));
    send<void>(content, sel("setFrame:"), bounds);
}

// The icon, then the name (bold, blue for a commercial package) and the
// description below it, each in the fill colour it sets.
void packageDrawContentRect(id self, SEL, CGRect rect) {
    static SEL setFill = sel("setFill"), draw = sel("drawAtPoint:forWidth:withFont:lineBreakMode:");
    id icon = send<id>(self, sel("iconColor"));
    send<void>(icon ? icon : color::white(0.6, 1), setFill);
    UIRectFill({{10, 10}, {30, 30}});
    double width = rect.size.width - 58;
    bool commercial = host::ivar(self, "commercial_") != nullptr;
    send<void>(commercial ? color::rgba(0.1, 0.3, 0.8, 1) : color::black(), setFill);
    if (id name = send<id>(self, sel("name")))
        send<CGSize>(name, draw, CGPoint{48, 6}, width, makeFont(16, true), 4L);
    send<void>(color::white(0.45, 1), setFill);
    if (id summary = send<id>(self, sel("summary")))
        send<CGSize>(summary, draw, CGPoint{48, 27}, width, makeFont(12), 4L);
}

// A plain section row of Cydia's lists: its title drawn in black.
void sectionDrawContentRect(id self, SEL, CGRect) {
    send<void>(color::black(), sel("setFill"));
    if (id title = send<id>(self, sel("title")))
        send<CGSize>(title, sel("drawAtPoint:withFont:"), CGPoint{16, 12}, makeFont(16));
}

}  // namespace

void installCydia(Runtime& rt) {
    declare(rt, kCydiaClasses);
    declare(rt, PrivateClass{"SectionCell", "CyteTableViewCell", {}, {"title"}});
    ClassBuilder<>(rt, "CyteTableViewCellContentView", "UIView").method("drawRect:", &contentDrawRect);
    ClassBuilder<>(rt, "CyteTableViewCell", "UITableViewCell")
        .method("initWithFrame:", &cyteCellInit)
        .method("layoutSubviews", &cyteCellLayout);
    ClassBuilder<>(rt, "PackageCell", "CyteTableViewCell").method("drawContentRect:", &packageDrawContentRect);
    ClassBuilder<>(rt, "SectionCell", "CyteTableViewCell").method("drawContentRect:", &sectionDrawContentRect);
}

}  // namespace sim::apps

// The kit's page (STKListController) and the section view controller that
// holds its blocks, stacked top to bottom in insertion order.
#include "sim/preferences/Kit.h"

#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "sim/uikit/Support.h"

namespace sim::preferences {

namespace {

// Side margin of each section container card; headers are not inset and span the view's full
// width.
constexpr double kInset = 16;
// Space above the first block and below each container; a header adds no gap, so it sits directly
// on the block that follows it.
constexpr double kGap = 18;

// The controllers keep their state in the runtime's generic storage, so they
// sit on whatever UIViewController the host has.
const char kPageKey = 0;

// A standard row of a bundle resource; its target is not retained.
struct SpecifierObject : Object {
    Strong cell, label;
    // Held weakly, so a specifier takes no ownership of its target.
    WeakRef target;
};

id Specifier_target(id self, SEL) { return static_cast<SpecifierObject*>(self)->target.get(); }
void Specifier_setTarget(id self, SEL, id target) { static_cast<SpecifierObject*>(self)->target = WeakRef(target); }

// --- section view controller --------------------------------------------------------

void Sections_loadView(id self, SEL cmd) {
    superSend<void>("STKSectionViewController", self, cmd);
    send<void>(send<id>(self, sel("view")), sel("setBackgroundColor:"), color::white(0.94, 1));
}

// Returns the controller's block list, creating and storing an empty mutable array on first use so
// every caller works on the same list.
id blocksOf(id self) {
    static SEL blocks = sel("blockList"), setBlocks = sel("setBlockList:");
    id list = send<id>(self, blocks);
    if (list) return list;
    list = ns::mutableArray();
    send<void>(self, setBlocks, list);
    return list;
}

// A nil block is ignored. Containers are told their section view controller; each block becomes a
// subview, but only repositionBlocks gives it a frame.
void Sections_insertBlock(id self, SEL, id block) {
    if (!block) return;
    send<void>(blocksOf(self), sel("addObject:"), block);
    if (ns::isKindOf(block, "STKSectionContainer")) send<void>(block, sel("setSectionViewController:"), self);
    send<void>(send<id>(self, sel("view")), sel("addSubview:"), block);
}

void Sections_clearBlocks(id self, SEL) {
    // Copies the blocks into strong references before emptying the list, so each stays alive while
    // it is removed from its superview.
    std::vector<Strong> blocks = arrayItems(blocksOf(self));
    send<void>(blocksOf(self), sel("removeAllObjects"));
    for (const Strong& block : blocks) send<void>(block.get(), sel("removeFromSuperview"));
}

// Stacks the blocks: headers over the background, containers as inset cards.
void Sections_repositionBlocks(id self, SEL) {
    static SEL height = sel("preferredHeight");
    id view = send<id>(self, sel("view"));
    double width = send<CGRect>(view, sel("bounds")).size.width;
    double y = kGap;
    // For a width of 375, a header of height 40 then a container of height 100: the header gets
    // (0, 18, 375, 40) and y becomes 58; the container gets (16, 58, 343, 100) and y becomes 176.
    for (const Strong& block : arrayItems(blocksOf(self))) {
        double h = send<double>(block.get(), height);
        bool card = ns::isKindOf(block, "STKSectionContainer");
        CGRect frame = card ? CGRectMake(kInset, y, width - 2 * kInset, h) : CGRectMake(0, y, width, h);
        send<void>(block.get(), sel("setFrame:"), frame);
        send<void>(block.get(), sel("setNeedsLayout"));
        y += h + (card ? kGap : 0);
    }
    send<void>(view, sel("setNeedsLayout"));
}

// A new array built from the list's items, so callers do not hold the controller's own mutable
// list.
id Sections_blocks(id self, SEL) { return makeArray(arrayItems(blocksOf(self))); }
// The page owns its section view controller, which lives no longer than it.
id Sections_page(id self, SEL) { return host::associated(self, &kPageKey); }
// Assigned without a retain, so the page and its section view controller do not keep each other
// alive.
void Sections_setPage(id self, SEL, id page) { host::setAssociated(self, &kPageKey, page, Association::Assign); }

// --- pages ------------------------------------------------------------------------------

id List_init(id self, SEL cmd) {
    // The section view controller is made here, linked back to the page, stored in the property,
    // then its allocInit reference is released.
    self = superSend<id>("STKListController", self, cmd);
    if (!self) return nullptr;
    id sections = allocInit("STKSectionViewController");
    send<void>(sections, sel("setPage:"), self);
    send<void>(self, sel("setSectionViewController:"), sections);
    host::release(sections);
    return self;
}

void List_viewDidLoad(id self, SEL cmd) {
    superSend<void>("STKListController", self, cmd);
    id view = send<id>(self, sel("view"));
    // The sections view takes the page view's bounds once, when the view loads.
    id sectionsView = send<id>(send<id>(self, sel("sectionViewController")), sel("view"));
    send<void>(sectionsView, sel("setFrame:"), send<CGRect>(view, sel("bounds")));
    send<void>(view, sel("addSubview:"), sectionsView);
}

void List_viewWillAppear(id self, SEL cmd, bool animated) {
    superSend<void>("STKListController", self, cmd, animated);
    send<id>(self, sel("view"));  // loads the view, and with it the blocks' place in the tree
    // Restacks the blocks each time the page is about to show, using the width the view has then.
    send<void>(send<id>(self, sel("sectionViewController")), sel("repositionBlocks"));
}

// Always an empty array; rows come from loadRowsFromResource:target: instead.
id List_specifiers(id, SEL) { return makeArray({}); }

// The standard rows of a property-list resource of the page's bundle: the
// resource's "items", each a dictionary with a "cell" kind and a "label".
id List_loadRowsFromResource(id self, SEL, id name, id target) {
    // Searches the bundle of the page's own class, so a subclass from another bundle finds its own
    // resources.
    id bundle = send<id>(host::lookUpClass("NSBundle"), sel("bundleForClass:"), host::classOf(self));
    id path = send<id>(bundle, sel("pathForResource:ofType:"), name, ns::string("plist"));
    std::vector<Strong> rows;
    // A missing resource, an unreadable file, or "items" that is absent or not an array all give
    // an empty array.
    if (!path) return makeArray(rows);
    plist::Dict resource = host::readPropertyList(ns::utf8(path)).value_or(plist::Dict{});
    const plist::Value* items = resource.get("items");
    const auto* array = items ? items->as<plist::Array>() : nullptr;
    if (!array) return makeArray(rows);
    for (const plist::Value& item : *array) {
        const auto* dict = item.as<plist::Dict>();
        // Items that are not dictionaries are skipped; a missing or non-string "cell" or "label"
        // becomes an empty string.
        if (!dict) continue;
        id row = allocInit("STKSpecifier");
        auto text = [&](const char* key) {
            const plist::Value* v = dict->get(key);
            const auto* s = v ? v->as<std::string>() : nullptr;
            return ns::string(s ? *s : "");
        };
        send<void>(row, sel("setCell:"), text("cell"));
        send<void>(row, sel("setLabel:"), text("label"));
        send<void>(row, sel("setTarget:"), target);
        // Adopting takes over the allocInit reference, so no separate release is needed.
        rows.push_back(Strong::adopt(row));
    }
    return makeArray(rows);
}

}  // namespace

// The section view controller class is declared before the page class, whose init creates one.
void installListControllers(Runtime& rt) {
    ClassBuilder<>(rt, "STKSectionViewController", "UIViewController")
        .objectProperty("blockList")
        .method("loadView", &Sections_loadView)
        .method("insertBlock:", &Sections_insertBlock)
        .method("clearBlocks", &Sections_clearBlocks)
        .method("repositionBlocks", &Sections_repositionBlocks)
        .method("blocks", &Sections_blocks)
        .method("page", &Sections_page)
        .method("setPage:", &Sections_setPage);

    ClassBuilder<>(rt, "STKListController", "UIViewController")
        .objectProperty("sectionViewController")
        .method("init", &List_init)
        .method("viewDidLoad", &List_viewDidLoad)
        .method("viewWillAppear:", &List_viewWillAppear)
        .method("specifiers", &List_specifiers)
        .method("loadRowsFromResource:target:", &List_loadRowsFromResource);

    // Cell and label are plain properties; target has its own accessors so it is stored weakly.
    ClassBuilder<SpecifierObject>(rt, "STKSpecifier", "NSObject")
        .property<&SpecifierObject::cell>("cell")
        .property<&SpecifierObject::label>("label")
        .method("target", &Specifier_target)
        .method("setTarget:", &Specifier_setTarget);
}

}  // namespace sim::preferences

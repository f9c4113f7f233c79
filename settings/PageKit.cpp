/*
 * Drives the settings kit only through message sends to classes found by name. Each row or block
 * helper makes one object, sets its text and options, and returns it. Page helpers fetch the
 * page's section view controller or navigation controller anew on each call. Alerts come from
 * UIAlertController and UIAlertAction, with each std::function handler wrapped in a block.
 */
#include "settings/PageKit.h"

#include "common/Block.h"
#include "common/Foundation.h"

namespace pagekit {

namespace {

id make(const char* className) { return host::make(className); }

id sectionViewController(id page) {
    // The selector is looked up once and kept in a function-local static.
    static SEL s = sel("sectionViewController");
    return send<id>(page, s);
}

void setText(id object, const char* selector, const char* text) {
    // A null text sends nothing, so that property is left unset, as the switch rows' null
    // subtitles rely on.
    if (text) send<void>(object, sel(selector), ns::string(text));
}

// UIControlEventTouchUpInside.
constexpr unsigned long kTouchUpInside = 1UL << 6;

}  // namespace

void insertBlock(id page, id block) { send<void>(sectionViewController(page), sel("insertBlock:"), block); }

void clearBlocks(id page) { send<void>(sectionViewController(page), sel("clearBlocks")); }

void repositionBlocks(id page, bool layoutPass) {
    id controller = sectionViewController(page);
    send<void>(controller, sel("repositionBlocks"));
    // Without a layout pass only repositionBlocks is sent. With one, setNeedsLayout must come
    // before layoutIfNeeded, because layoutIfNeeded only lays out a view already marked as needing
    // layout.
    if (!layoutPass) return;
    id view = send<id>(controller, sel("view"));
    send<void>(view, sel("setNeedsLayout"));
    send<void>(view, sel("layoutIfNeeded"));
}

id sectionHeader(const char* header, const char* subtitle) {
    id block = make("STKSectionHeader");
    setText(block, "setHeaderText:", header);
    setText(block, "setSubtitleText:", subtitle);
    return block;
}

id container(std::initializer_list<id> rows) {
    id block = make("STKSectionContainer");
    for (id row : rows) addRow(block, row);
    return block;
}

void addRow(id container, id row) { send<void>(container, sel("addRow:"), row); }

id switchRow(const char* identifier, const char* key, bool fallback, const char* header, const char* subtitle) {
    id row = make("STKSwitchRow");
    setText(row, "setIdentifier:", identifier);
    setText(row, "setKey:", key);
    send<void>(row, sel("setDefaultValue:"), fallback);
    setText(row, "setHeaderText:", header);
    setText(row, "setSubtitleText:", subtitle);
    send<void>(row, sel("loadValue"));
    return row;
}

id pageLinkRow(const char* header, const char* subtitle) {
    id row = make("STKPageLinkRow");
    setText(row, "setHeaderText:", header);
    setText(row, "setSubtitleText:", subtitle);
    return row;
}

void setViewController(id pageLinkRow, id controller) {
    send<void>(pageLinkRow, sel("setViewController:"), controller);
}

id externalLinkRow(const char* header, const char* subtitle, id colour, id target, SEL action) {
    id row = make("STKExternalLinkRow");
    id headerLabel = send<id>(row, sel("headerLabel"));
    id subtitleLabel = send<id>(row, sel("subtitleLabel"));
    setText(headerLabel, "setText:", header);
    setText(subtitleLabel, "setText:", subtitle);
    send<void>(headerLabel, sel("setTextColor:"), colour);
    send<void>(subtitleLabel, sel("setTextColor:"), colour);
    // The target and action go to the row's link button, not the row, for touch-up-inside alone
    // (bit 6 of the control event mask).
    send<void>(send<id>(row, sel("linkButton")), sel("addTarget:action:forControlEvents:"), target, action,
               kTouchUpInside);
    return row;
}

id actionLinkRow(const char* header, std::function<void()> action) {
    id row = make("STKActionLinkRow");
    setText(row, "setHeaderText:", header);
    // The callable is moved into a block that becomes the row's action.
    send<void>(row, sel("setAction:"), host::makeBlock(std::move(action)));
    return row;
}

id sliderRow(const char* identifier, const char* key, const char* title, double maximum) {
    id row = make("STKSliderRow");
    setText(row, "setIdentifier:", identifier);
    setText(row, "setKey:", key);
    setText(send<id>(row, sel("titleLabel")), "setText:", title);
    id slider = send<id>(row, sel("slider"));
    send<void>(slider, sel("setMinimumValue:"), 0.0f);
    // The minimum is always 0, but a maximum is sent only when it differs from 1. For example,
    // Blur Radius passes 50 and gets a 0 to 50 slider, while the alpha sliders pass 1 and send no
    // maximum.
    if (maximum != 1.0) send<void>(slider, sel("setMaximumValue:"), static_cast<float>(maximum));
    send<void>(row, sel("setShowsValue:"), true);
    send<void>(row, sel("loadValue"));
    return row;
}

id colorRow(const char* key, const char* identifier, const char* fallback, const char* header) {
    // Unlike the other rows, this one is made with alloc and an initialiser taking key, identifier
    // and default colour. The autorelease balances the alloc, so the caller does not own the row.
    id row = send<id>(host::lookUpClass("STKColorRow"), sel("alloc"));
    row = send<id>(row, sel("initWithKey:identifier:defaultColor:"), ns::string(key), ns::string(identifier),
                   ns::string(fallback));
    host::autorelease(row);
    setText(send<id>(row, sel("headerLabel")), "setText:", header);
    return row;
}

void setChangeHandler(id row, std::function<void()> handler) {
    send<void>(row, sel("setChangeHandler:"), host::makeBlock(std::move(handler)));
}

id rowValue(id row) { return send<id>(row, sel("value")); }

id navigationController(id page) { return send<id>(page, sel("navigationController")); }

void push(id page, id controller) {
    send<void>(navigationController(page), sel("pushViewController:animated:"), controller, true);
}

// The popped controller that popViewControllerAnimated: returns is dropped.
void pop(id page) { send<id>(navigationController(page), sel("popViewControllerAnimated:"), true); }

void present(id page, id controller) {
    // Presented from the navigation controller rather than the page itself, animated and with no
    // completion block.
    send<void>(navigationController(page), sel("presentViewController:animated:completion:"), controller, true,
               static_cast<id>(nullptr));
}

id alert(const char* title, const char* message) {
    constexpr long kAlertStyle = 1;  // UIAlertControllerStyleAlert
    return send<id>(host::lookUpClass("UIAlertController"), sel("alertControllerWithTitle:message:preferredStyle:"),
                    ns::string(title), ns::string(message), kAlertStyle);
}

void addTextField(id alert) {
    // A nil configuration handler leaves the field with its standard setup.
    send<void>(alert, sel("addTextFieldWithConfigurationHandler:"), static_cast<id>(nullptr));
}

void addAction(id alert, const char* title, ActionStyle style, std::function<void()> handler) {
    id action = send<id>(host::lookUpClass("UIAlertAction"), sel("actionWithTitle:style:handler:"), ns::string(title),
                         static_cast<long>(style), handler ? host::makeBlock(std::move(handler)) : nullptr);
    send<void>(alert, sel("addAction:"), action);
}

std::string firstTextFieldText(id alert) {
    std::vector<id> fields = ns::items(send<id>(alert, sel("textFields")));
    if (fields.empty()) return {};
    // Only the first field is read, and its text is returned as UTF-8 bytes.
    return ns::utf8Bytes(send<id>(fields.front(), sel("text")));
}

}  // namespace pagekit

// APLApplicationPickerController: a settings page with one switch per
// installed application; each flip saves the list at once.
#include "sim/applist/ApplicationList.h"

#include "common/Block.h"
#include "common/Foundation.h"
#include "sim/uikit/Support.h"

#include <string_view>
#include <unordered_set>

namespace sim::applist {

namespace {

// Used both to register the class and as the superclass lookup name for the super sends below.
constexpr char kClass[] = "APLApplicationPickerController";

// Reads an NSString instance variable as UTF-8 text; used for the identifier and key that init
// stores.
std::string ivarText(id self, const char* name) { return ns::utf8(host::ivar(self, name)); }

// Saves the switches' state, keeping entries of applications not installed.
void saveSwitches(id self, id container) {
    // Rebuilds the whole list on each flip. Stored entries that name no installed application come
    // first, in stored order, then one entry per switched-on row, in row order. Example: if a is
    // stored but not installed, com.apple.mobilemail is stored too, and only Safari's row is on,
    // the saved list is [a, com.apple.mobilesafari].
    std::string identifier = ivarText(self, "_identifier"), key = ivarText(self, "_key");
    // The views point into the static installedApplications vector, which lasts for the whole
    // process.
    std::unordered_set<std::string_view> installed;
    for (const Application& a : installedApplications()) installed.insert(a.bundleIdentifier);
    std::vector<std::string> ids;
    for (std::string& existing : list(identifier, key))
        if (!installed.contains(existing)) ids.push_back(std::move(existing));
    std::vector<id> rows = ns::items(send<id>(container, sel("rows")));
    // Row i is taken to be installedApplications()[i], which holds because viewWillAppear adds one
    // row per application in that order. Bounding by both sizes keeps the index inside both lists.
    for (std::size_t i = 0; i < rows.size() && i < installedApplications().size(); ++i)
        if (send<bool>(rows[i], sel("isOn"))) ids.push_back(installedApplications()[i].bundleIdentifier);
    save(identifier, key, ids);
}

// Stores the list's identifier and key for viewWillAppear and the change handlers to read. Returns
// nullptr when the superclass init fails.
id Picker_initWithIdentifierKey(id self, SEL, id identifier, id key) {
    self = superSend<id>(kClass, self, sel("init"));
    if (!self) return nullptr;
    host::setIvar(self, "_identifier", identifier);
    host::setIvar(self, "_key", key);
    send<void>(self, sel("setTitle:"), ns::string("Applications"));
    return self;
}

// Clears and rebuilds the page each time it appears, so the switches show the file as it is at
// that moment.
void Picker_viewWillAppear(id self, SEL cmd, bool animated) {
    superSend<void>(kClass, self, cmd, animated);
    std::string identifier = ivarText(self, "_identifier"), key = ivarText(self, "_key");
    id sections = send<id>(self, sel("sectionViewController"));
    send<void>(sections, sel("clearBlocks"));
    id header = allocInit("STKSectionHeader");
    send<void>(header, sel("setHeaderText:"), ns::string("Applications"));
    send<void>(header, sel("setSubtitleText:"), ns::string("Choose the applications of this list."));
    send<void>(sections, sel("insertBlock:"), header);
    host::release(header);

    // The list read once, whatever its length, for every row to look up.
    std::vector<std::string> saved = list(identifier, key);
    // The set's views point into saved, which must outlive it; both last until this method
    // returns.
    const std::unordered_set<std::string_view> chosen(saved.begin(), saved.end());
    id container = allocInit("STKSectionContainer");
    for (const Application& app : installedApplications()) {
        id row = allocInit("STKSwitchRow");
        send<void>(row, sel("setHeaderText:"), ns::string(app.name));
        send<void>(row, sel("setSubtitleText:"), ns::string(app.bundleIdentifier));
        send<void>(row, sel("setOn:"), chosen.contains(app.bundleIdentifier));
        // The row and the handler live inside the page; neither holds the other's owner.
        send<void>(row, sel("setChangeHandler:"), host::makeBlock([self, container] { saveSwitches(self, container); }));
        send<void>(container, sel("addRow:"), row);
        host::release(row);
    }
    send<void>(sections, sel("insertBlock:"), container);
    host::release(container);
    send<void>(sections, sel("repositionBlocks"));
}

}  // namespace

// Subclasses the page kit's list controller, adding the two instance variables the init fills and
// the two methods above.
void installApplicationPicker(Runtime& rt) {
    ClassBuilder<>(rt, kClass, "STKListController")
        .ivar("_identifier")
        .ivar("_key")
        .method("initWithIdentifier:key:", &Picker_initWithIdentifierKey)
        .method("viewWillAppear:", &Picker_viewWillAppear);
}

}  // namespace sim::applist

/*
 * Runs the settings subcommand: it checks the options, opens the device folder, optionally
 * installs or removes the event-assignment service, launches the Settings application and runs a
 * list of steps inside it, then prints the page on top and any dialog over it. The steps come from
 * settingsSteps: open the bundle, push the triggers page by class when asked, follow the route's
 * link rows and each --open label, make at most one gesture, then answer the dialog. A step that
 * throws is caught inside the process, the event service is put back as it was, and the failure is
 * rethrown outside. The helpers in the anonymous namespace read the navigation controller's state
 * through message sends and turn every refusal into a Failure with a readable message.
 */
#include "cli/SettingsCommand.h"

#include "cli/Arguments.h"
#include "cli/Failure.h"
#include "sim/foundation/Printable.h"
#include "cli/Options.h"
#include "common/Foundation.h"
#include "common/Host.h"
#include "settings/Bundle.h"
#include "settings/Pages.h"
#include "sim/device/Identities.h"
#include "sim/events/EventService.h"
#include "sim/uikit/Alert.h"
#include "sim/preferences/PageText.h"
#include "sim/preferences/RowStorage.h"
#include "sim/preferences/SettingsApp.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>

namespace cli {

namespace {

namespace kit = sim::preferences;

// Each page by a short name: the link rows a person taps from the root page
// to reach it. The triggers page has no link, so it is opened by class.
struct PageRoute {
    // The short name --page accepts, listed in error messages.
    const char* name;
    // Also accepted by --page, and used to push the triggers page directly.
    const char* className;
    // Labels of link rows followed in this order, starting from the root page.
    std::vector<std::string> taps;
};

// Built once on first call; its order is the order of the names listed in errors and returned by
// settingsRoutes.
const std::vector<PageRoute>& routes() {
    static const std::vector<PageRoute> all = {
        {"root", pages::kRootListController, {}},
        {"patches", pages::kPatchesListController, {"Patches"}},
        {"triggers", pages::kTriggersListController, {}},
        {"blur", pages::kAdvancedListController, {"Blur Settings"}},
        {"apps", pages::kAdvancedApplicationListController, {"Application Settings"}},
        {"blur-profiles", pages::kSelectProfileListController, {"Blur Settings", "Select Profile"}},
        {"app-profiles", pages::kSelectAppProfileListController, {"Application Settings", "Select Profile"}},
        {"applications", "APLApplicationPickerController", {"Enabled Applications"}},
        {"events", pages::kListenerSettingsClass, {"Triggers"}},
    };
    return all;
}

// The first route whose short name or class name equals `page` wins; with no match the failure
// lists every short name, as in "root, patches, triggers, ...".
const PageRoute& routeFor(const std::string& page) {
    for (const PageRoute& r : routes())
        if (page == r.name || page == r.className) return r;
    std::string names;
    // The separator is added only before the second and later names, so the list has no leading
    // comma.
    for (const PageRoute& r : routes()) names += (names.empty() ? "" : ", ") + std::string(r.name);
    throw Failure("no page named " + sim::quoted(page) + " (pages: " + names + ")");
}

// These three read the Settings navigation controller, so they must run inside the Settings
// process after the bundle was opened.
id navigation() { return kit::settingsNavigationController(); }
id topPage() { return send<id>(navigation(), sel("topViewController")); }
id presented() { return send<id>(navigation(), sel("presentedViewController")); }

// Pages are named by their class in every message.
std::string pageName(id page) { return ns::classNameOf(page); }

// Failure names both the label and the page's class when no row carries that label.
kit::RowInfo rowLabelled(id page, const std::string& label) {
    std::optional<kit::RowInfo> row = kit::findRow(page, label);
    if (!row) throw Failure("no row labelled " + sim::quoted(label) + " on " + pageName(page));
    return *row;
}

// Taps a link row and insists that a page (or a dialog) came up.
void follow(const std::string& label) {
    // The top page is recorded before the tap so that a tap leaving it unchanged counts as a
    // failed link.
    id before = topPage();
    kit::RowInfo row = rowLabelled(before, label);
    // Both page links and external links may be followed; any other row kind is refused before
    // anything is tapped.
    if (row.kind != kit::RowKind::PageLink && row.kind != kit::RowKind::ExternalLink)
        throw Failure(sim::quoted(label) + " on " + pageName(before) + " is a " + kit::kindName(row.kind) +
                      " row, not a link");
    send<void>(row.row, sel("tap"));
    if (topPage() == before) throw Failure(sim::quoted(label) + " opened no page on this device");
}

// `what` only shapes the message, e.g. "the value for "Radius" is not a number: "abc"".
double parseNumber(const std::string& text, const std::string& what) {
    std::optional<double> v = finiteNumber(text);
    if (!v) throw Failure(what + " is not a number: " + sim::quoted(text));
    return *v;
}

// "LABEL=VALUE", split at the last "=" (labels may hold one, values do not).
std::pair<std::string, std::string> assignment(const std::string& text, const char* option) {
    // Splitting at the last "=" turns "a=b=3" into label "a=b" and value "3"; an "=" in first
    // place (empty label) is refused, while an empty value is left for the caller to reject.
    std::size_t eq = text.rfind('=');
    if (eq == std::string::npos || eq == 0)
        throw Failure(std::string(option) + " takes LABEL=VALUE, not " + sim::quoted(text));
    return {text.substr(0, eq), text.substr(eq + 1)};
}

// `gesture` only words the message, e.g. "cannot toggle "Blur": it is a Slider row".
kit::RowInfo rowOfKind(id page, const std::string& label, kit::RowKind kind, const char* gesture) {
    kit::RowInfo row = rowLabelled(page, label);
    if (row.kind != kind)
        throw Failure("cannot " + std::string(gesture) + " " + sim::quoted(label) + ": it is a " + kit::kindName(row.kind) +
                      " row");
    return row;
}

// Only a page-link row whose view controller is an alert controller counts; nothing is tapped to
// find out.
bool opensDialog(const kit::RowInfo& row) {
    if (row.kind != kit::RowKind::PageLink) return false;
    return ns::isKindOf(send<id>(row.row, sel("viewController")), "UIAlertController");
}

// checkSettingsOptions lets at most one gesture option be set; with none set nothing happens, so
// the run only shows the reached page.
void gesture(const SettingsOptions& o) {
    id page = topPage();
    if (!o.toggle.empty()) {
        kit::RowInfo row = rowOfKind(page, o.toggle, kit::RowKind::Switch, "toggle");
        send<void>(row.row, sel("toggle"));
    } else if (!o.slide.empty()) {
        auto [label, text] = assignment(o.slide, "--slide");
        kit::RowInfo row = rowOfKind(page, label, kit::RowKind::Slider, "slide");
        double v = parseNumber(text, "the value for " + sim::quoted(label));
        // The range is checked before the slider is moved, so an out-of-range value writes
        // nothing; with a range 0 to 1, "1.5" is refused.
        if (v < row.minimum || v > row.maximum) {
            char range[96];
            // %g prints the bounds without trailing zeros, e.g. "0 to 100".
            std::snprintf(range, sizeof range, "%g to %g", row.minimum, row.maximum);
            throw Failure(sim::quoted(label) + " takes a value from " + range + ", not " + text);
        }
        send<void>(row.row, sel("slideToValue:"), v);
    } else if (!o.color.empty()) {
        auto [label, text] = assignment(o.color, "--color");
        kit::RowInfo row = rowOfKind(page, label, kit::RowKind::Color, "choose a colour for");
        // The colour is validated before the row is touched, so a bad colour writes nothing.
        if (!kit::normalizedColor(text))
            throw Failure(sim::quoted(text) + " is not a colour: give six hexadecimal digits, as in #1C1C1E");
        send<bool>(row.row, sel("chooseColor:"), ns::string(text));
    } else if (!o.tap.empty()) {
        kit::RowInfo row = rowLabelled(page, o.tap);
        // A row tapped for its dialog must open one, so that nothing is
        // written before the dialog's part fails.
        bool wantsDialog = !o.type.empty() || !o.press.empty();
        // This check runs before the tap, so a row that would write something but open no dialog
        // is refused untouched.
        if (wantsDialog && !opensDialog(row))
            throw Failure(sim::quoted(o.tap) + " on " + pageName(page) + " opens no dialog to type into or press");
        send<void>(row.row, sel("tap"));
    }
}

// Runs as its own step after the gesture, so the dialog the tap presented is already up; without
// --type or --press it does nothing.
void dialog(const SettingsOptions& o) {
    if (o.type.empty() && o.press.empty()) return;
    id alert = presented();
    if (!alert) throw Failure("no dialog is open to type into or press a button of");
    const std::string title = ns::utf8(send<id>(alert, sel("title")));
    // Only the first --type value is used; checkSettingsOptions allows at most one.
    if (!o.type.empty() && !sim::typeIntoAlert(alert, o.type.front()))
        throw Failure("the dialog " + sim::quoted(title) + " has no text field");
    if (o.press.empty()) return;
    // The dialog takes a name with the white space at its ends stripped, and
    // does nothing with an empty one: that is said, not passed over.
    const std::string typed = o.type.empty() ? std::string() : o.type.front();
    // Text made only of spaces and tabs counts as empty, e.g. "  " typed and Copy pressed in the
    // Copy Profile dialog fails without pressing.
    if (title == "Copy Profile" && o.press == "Copy" && typed.find_first_not_of(" \t") == std::string::npos)
        throw Failure("the new profile's name is empty; nothing was copied");
    if (!sim::pressAlertButton(alert, o.press))
        throw Failure("the dialog " + sim::quoted(title) + " has no button " + sim::quoted(o.press));
    // A dialog that answers with another (a refused copy) did not do what was asked.
    id answer = presented();
    if (answer && answer != alert && ns::isKindOf(answer, "UIAlertController"))
        throw Failure(ns::utf8(send<id>(answer, sel("title"))) + ": " + ns::utf8(send<id>(answer, sel("message"))));
}

// Each non-empty option adds one through bool-to-int conversion; --toggle with --tap gives 2.
int gestures(const SettingsOptions& o) {
    return !o.toggle.empty() + !o.tap.empty() + !o.slide.empty() + !o.color.empty();
}

}  // namespace

void runSettings(const SettingsOptions& o, std::ostream& out) {
    checkSettingsOptions(o);
    const PageRoute& route = routeFor(o.page);

    // An empty --root falls back to the default folder.
    auto device = openDevice(o.device.root.empty() ? kDefaultRoot : o.device.root, settingsFrom(o.device));
    // The service is put in place (or taken away) before Settings starts, which
    // decides by it; a command that fails afterwards leaves it as it was.
    bool hadEventService = sim::events::eventServiceInstalled(*device);
    // Does nothing when the service is already in its earlier state; otherwise reinstalls or
    // removes it.
    auto restoreEventService = [&] {
        if (sim::events::eventServiceInstalled(*device) == hadEventService) return;
        if (hadEventService) sim::events::installEventService(*device);
        else sim::events::removeEventService(*device);
    };
    if (o.eventService == "install") sim::events::installEventService(*device);
    if (o.eventService == "remove") sim::events::removeEventService(*device);
    // The events page needs the service, so this is refused before Settings launches, after
    // undoing any --event-service change.
    if (route.className == std::string(pages::kListenerSettingsClass) && !sim::events::eventServiceInstalled(*device)) {
        restoreEventService();
        throw Failure("the event-assignment service is not on this device (add --event-service install)");
    }

    Process& settings = device->launch(sim::identities::settingsApp());
    // Each step is one event of the Settings application, as a person's taps are.
    auto step = [&](const std::function<void()>& work) {
        std::exception_ptr failure;
        settings.run([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        if (!failure) return;
        restoreEventService();
        std::rethrow_exception(failure);
    };
    // Each step is a separate event of the Settings process, in the order settingsSteps built
    // them.
    for (const auto& work : settingsSteps(o)) step(work);
    // Failed file writes are reported only after the service change is undone.
    if (!device->files().failedWrites().empty()) {
        restoreEventService();
        requireWritesSucceeded(*device);
    }
    // Printing is one more event because the page and dialog live inside the Settings process.
    step([&] {
        out << kit::pageText(topPage());
        if (id alert = presented()) out << kit::alertText(alert);
    });
}

void checkSettingsOptions(const SettingsOptions& o) {
    // The checks run in this order, so the first broken rule is the one reported.
    if (gestures(o) > 1) throw Failure("give at most one of --toggle, --tap, --slide and --color");
    if (o.type.size() > 1) throw Failure("give --type once");
    // --type and --press need a --tap, since only a tapped row opens the dialog they act on.
    if ((!o.type.empty() || !o.press.empty()) && o.tap.empty())
        throw Failure("--type and --press act on the dialog a --tap opens; give the row to tap");
    if (!o.eventService.empty() && o.eventService != "install" && o.eventService != "remove")
        throw Failure("--event-service takes install or remove, not " + sim::quoted(o.eventService));
    // Called only for its Failure on an unknown page.
    routeFor(o.page);
}

std::vector<SettingsRoute> settingsRoutes() {
    std::vector<SettingsRoute> out;
    // Copies each route into the public struct.
    for (const PageRoute& r : routes()) out.push_back({r.name, r.className, r.taps});
    return out;
}

// The route is resolved again here, so an unknown page throws before any step exists; the steps
// capture labels and a copy of the options, so they stay usable after `o` is gone.
std::vector<std::function<void()>> settingsSteps(const SettingsOptions& o) {
    const PageRoute& route = routeFor(o.page);
    std::vector<std::function<void()>> steps;
    steps.emplace_back([] {
        if (!kit::openPreferenceBundle(pages::kBundleName)) throw Failure("the settings bundle is not on this device");
    });
    // The triggers page has no link row, so it is pushed by class without animation, whether named
    // by its short name or its class.
    if (o.page == "triggers" || o.page == pages::kTriggersListController) {
        steps.emplace_back([className = route.className] {
            send<void>(navigation(), sel("pushViewController:animated:"), host::make(className), false);
        });
    }
    // The route's own links come first, then each --open label, so --open starts from the page the
    // route reached.
    for (const std::string& label : route.taps) steps.emplace_back([label] { follow(label); });
    for (const std::string& label : o.open) steps.emplace_back([label] { follow(label); });
    steps.emplace_back([o] { gesture(o); });
    steps.emplace_back([o] { dialog(o); });
    return steps;
}

// Let other code inside the Settings process reach the same page, dialog and dialog check the
// steps use.
id settingsTopPage() { return topPage(); }
id settingsDialog() { return presented(); }
bool settingsRowOpensDialog(const sim::preferences::RowInfo& row) { return opensDialog(row); }

void addSettingsCommand(CLI::App& app) {
    // Shared so the callback sees the same options CLI11 fills in while parsing.
    auto o = std::make_shared<SettingsOptions>();
    CLI::App* cmd = app.add_subcommand(
        "settings",
        "Show a page of Umbrane's settings on a device folder and act on its rows by their labels. Pages: root "
        "(default), patches, triggers, blur, apps, blur-profiles, app-profiles, applications, events.");
    addRootOption(cmd, o->device);
    cmd->add_option("--page", o->page, "The page to show (a short name above, or its class name)");
    cmd->add_option("--open", o->open, "Then tap this link row and show the page it opens (repeatable)");
    cmd->add_option("--toggle", o->toggle, "Flip the switch row with this label");
    cmd->add_option("--slide", o->slide, "Move a slider: LABEL=VALUE, within the slider's range");
    cmd->add_option("--color", o->color, "Choose a colour: LABEL=RRGGBB (\"#\" or \"0x\" may lead)");
    cmd->add_option("--tap", o->tap, "Tap the row with this label (a link, an action or a switch)");
    cmd->add_option("--type", o->type, "Type this text into the open dialog's text field");
    cmd->add_option("--press", o->press, "Press this button of the open dialog");
    cmd->add_option("--event-service", o->eventService,
                    "install or remove the event-assignment service on the device first");
    cmd->callback([o] { runSettings(*o, std::cout); });
}

}  // namespace cli

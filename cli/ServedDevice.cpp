#include "cli/ServedDevice.h"

#include "cli/Failure.h"
#include "cli/OutputFile.h"
#include "cli/ServeAssets.h"
#include "cli/Session.h"
#include "cli/SettingsCommand.h"
#include "common/Foundation.h"
#include "common/Send.h"
#include "sim/events/EventService.h"
#include "sim/preferences/PageText.h"
#include "sim/preferences/SettingsApp.h"
#include "sim/render/Contrast.h"
#include "sim/render/Painter.h"
#include "sim/render/WebPages.h"
#include "sim/scenes/Scenes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

namespace cli::serve {

namespace {

using nlohmann::json;
namespace kit = sim::preferences;

// The device-folder lock, held by a change from its first read of the folder
// to its last write; the device may be written only meanwhile.
class ChangeLock {
public:
    ChangeLock(const std::filesystem::path& root, sim::Device& device) : device_(device) {
        if (int error = lock_.acquire(root))
            throw Failure(error == EWOULDBLOCK ? "the device folder is busy: another command holds its lock"
                                               : "cannot lock the device folder: " + std::string(std::strerror(error)));
        device_.files().setReadOnly(false);
    }
    ~ChangeLock() { device_.files().setReadOnly(true); }
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

private:
    sim::Device& device_;
    sim::DeviceLock lock_;
};

Response ok(const json& body) {
    return {200, "application/json", body.dump(-1, ' ', false, json::error_handler_t::replace) + "\n"};
}

Response refused(int status, const std::string& message) { return {status, "application/json", errorBody(message)}; }

std::string utf8Of(id object, const char* selector) { return ns::utf8(send<id>(object, sel(selector))); }

// The dialog over a settings page as the page shows it.
json dialogJson(id alert) {
    if (!ns::isKindOf(alert, "UIAlertController")) return json{{"title", ns::classNameOf(alert)}};
    json fields = json::array(), buttons = json::array();
    for (id field : ns::items(send<id>(alert, sel("textFields")))) fields.push_back(utf8Of(field, "text"));
    for (id action : ns::items(send<id>(alert, sel("actions")))) buttons.push_back(utf8Of(action, "title"));
    return json{{"title", utf8Of(alert, "title")},
                {"message", utf8Of(alert, "message")},
                {"fields", fields},
                {"buttons", buttons}};
}

// The page a link row labelled `label` leads to from `page`, by short name;
// "" when no named page lies there.
std::string linkedPage(const std::string& page, const std::string& label) {
    std::vector<SettingsRoute> routes = settingsRoutes();
    for (const SettingsRoute& from : routes) {
        if (from.name != page) continue;
        std::vector<std::string> taps = from.taps;
        taps.push_back(label);
        for (const SettingsRoute& to : routes)
            if (to.taps == taps) return to.name;
    }
    return "";
}

// The short name of a settings page; its class name when it has none.
std::string pageName(id page) {
    std::string className = ns::classNameOf(page);
    for (const SettingsRoute& route : settingsRoutes())
        if (route.className == className) return route.name;
    return className;
}

// Whether `page` names the event-assignment service's page, which only a
// device with the service has.
bool isEventsPage(const std::string& page) {
    for (const SettingsRoute& route : settingsRoutes())
        if (route.name == "events") return page == route.name || page == route.className;
    return false;
}

// Pictures kept a scene: the light and the dark one.
constexpr std::size_t kKeptPictures = 2;

// Whether every pixel of the tree comes from the tree itself: content drawn
// elsewhere (a web page) is held by reference, and a tree holding it may look
// the same while its pixels changed.
bool ownPixelsOnly(const render::Node& node) {
    if (node.pixels || node.pending) return false;
    return std::all_of(node.children.begin(), node.children.end(), ownPixelsOnly);
}

// The page on top of Settings, as `umbrane settings` prints it, in JSON.
json pageJson(id page) {
    std::string name = pageName(page);
    json blocks = json::array();
    for (const kit::BlockInfo& block : kit::describePage(page)) {
        if (block.header) {
            blocks.push_back(json{{"header", block.title}, {"subtitle", block.subtitle}});
            continue;
        }
        json rows = json::array();
        for (const kit::RowInfo& row : block.rows) {
            json r{{"kind", kit::kindName(row.kind)},
                   {"label", row.label},
                   {"subtitle", row.subtitle},
                   {"value", row.value},
                   {"default", row.isDefault}};
            if (row.kind == kit::RowKind::Slider) {
                r["minimum"] = row.minimum;
                r["maximum"] = row.maximum;
            }
            if (row.kind == kit::RowKind::PageLink || row.kind == kit::RowKind::ExternalLink) {
                if (settingsRowOpensDialog(row)) r["dialog"] = true;
                std::string target = linkedPage(name, row.label);
                if (!target.empty()) r["page"] = target;
            }
            rows.push_back(std::move(r));
        }
        blocks.push_back(json{{"rows", rows}});
    }
    return json{{"page", name}, {"class", ns::classNameOf(page)}, {"blocks", blocks}};
}

}  // namespace

ServedDevice::ServedDevice(const std::filesystem::path& root, const DeviceSettings& settings, double scale)
    : root_(root), scale_(scale) {
    thread_.run([&] {
        // Opened to read, so that the folder's lock is taken only by changes;
        // a folder made a device now is opened again once made.
        opened_.emplace(openDevice(root_, settings, Access::Read));
        if (opened_->locked()) {
            opened_.reset();
            opened_.emplace(openDevice(root_, settings, Access::Read));
        }
        device_ = &**opened_;
        // The image's own files, refused to a device opened to read, are on
        // disk already; only what booting writes must succeed.
        std::size_t failedBefore = device_->files().failedWrites().size();
        ChangeLock lock(root_, *device_);
        session_ = std::make_unique<Session>(*device_);
        const auto& failed = device_->files().failedWrites();
        if (failed.size() > failedBefore) throw Failure("cannot write " + failed[failedBefore]);
    });
}

ServedDevice::~ServedDevice() {
    thread_.run([&] {
        session_.reset();
        device_ = nullptr;
        opened_.reset();
    });
}

template <typename Work>
auto ServedDevice::change(Work work) -> decltype(work()) {
    return thread_.run([&] {
        ChangeLock lock(root_, *device_);
        std::size_t failedBefore = device_->files().failedWrites().size();
        ++generation_;
        auto result = work();
        const auto& failed = device_->files().failedWrites();
        if (failed.size() > failedBefore) throw Failure("cannot write " + failed[failedBefore]);
        return result;
    });
}

Response ServedDevice::answer(const Request& request) {
    try {
        switch (request.route) {
            case Route::Page:
            case Route::Asset: {
                std::string name = request.route == Route::Page ? "index.html" : request.name;
                for (const Asset& asset : assets())
                    if (name == asset.name) return {200, asset.contentType, std::string(asset.bytes)};
                return refused(404, "no such address");
            }
            case Route::State: return state();
            case Route::Scenes: return scenes();
            case Route::ScenePicture: return picture(request.name, request.mode);
            case Route::Toggle: return toggle(request.via);
            case Route::SettingsPage: return settings(request.name, nullptr);
            case Route::SettingsGesture: return settings(request.name, &request.gesture);
            case Route::Contrast: return contrast(request.name);
        }
    } catch (const Failure& failure) {
        return refused(400, failure.what());
    } catch (const std::exception& error) {
        return refused(500, error.what());
    }
    return refused(404, "no such address");
}

Response ServedDevice::state() {
    DarkModeState s = thread_.run([&] { return readState(*device_); });
    CGSize screen = thread_.run([&] { return device_->screenSize(); });
    return ok(json{{"dark", s.systemLibrary},
                   {"blurProfile", s.blurProfile},
                   {"appProfile", s.appProfile},
                   {"screen", {{"width", screen.width}, {"height", screen.height}}}});
}

Response ServedDevice::scenes() {
    json list = json::array();
    for (const scenes::Scene& scene : scenes::all())
        list.push_back(json{{"name", scene.name}, {"title", scene.title}, {"process", scenes::hostName(scene.host)}});
    return ok(list);
}

Response ServedDevice::picture(const std::string& name, const std::string& mode) {
    const scenes::Scene* scene = scenes::find(name);
    if (!scene) return refused(404, "unknown scene \"" + name + "\"");
    if (!mode.empty()) {
        // As `render --mode` does: the device switches to the mode asked for
        // (with the switch-panel switch, as a running device would), then draws.
        change([&] {
            if (readState(*device_).systemLibrary != (mode == "dark")) session_->toggle(Via::Switch);
            return 0;
        });
    }
    std::string bytes = thread_.run([&] {
        ScenePictures& kept = pictures_[scene->name];
        if (kept.generation == generation_ && !kept.drawn.empty()) return kept.drawn.front().png;
        // Drawing may launch the scene's application, which writes as it starts.
        ChangeLock lock(root_, *device_);
        Painted now;
        now.tree = session_->tree(*scene);
        now.screen = device_->screenSize();
        now.comparable = ownPixelsOnly(now.tree);
        auto same = std::find_if(kept.drawn.begin(), kept.drawn.end(), [&](const Painted& before) {
            return now.comparable && before.comparable && before.screen == now.screen && before.tree == now.tree;
        });
        if (same != kept.drawn.end()) {
            std::rotate(kept.drawn.begin(), same, same + 1);
        } else {
            // A served picture is looked at, not measured, and made fast.
            render::PaintOptions paint;
            paint.scale = scale_;
            paint.measureText = false;
            now.png = pngBytes(render::paint(now.tree, now.screen, paint), PngCompression::Fast);
            if (!now.comparable) now.tree = {};  // nor held on to
            kept.drawn.insert(kept.drawn.begin(), std::move(now));
            if (kept.drawn.size() > kKeptPictures) kept.drawn.pop_back();
        }
        kept.generation = generation_;
        render::web::takeNotices();
        return kept.drawn.front().png;
    });
    return {200, "image/png", std::move(bytes)};
}

Response ServedDevice::contrast(const std::string& name) {
    const scenes::Scene* scene = scenes::find(name);
    if (!scene) return refused(404, "unknown scene \"" + name + "\"");
    // As `render --contrast` does: the rule compares the scene's two modes,
    // so it is drawn in the other one too and the device switched back.
    json report = change([&] {
        render::PaintOptions paint;
        paint.scale = scale_;
        bool dark = readState(*device_).systemLibrary;
        render::Picture shown = session_->picture(*scene, paint);
        session_->toggle(Via::Switch);
        render::Picture other = session_->picture(*scene, paint);
        session_->toggle(Via::Switch);
        render::web::takeNotices();
        return render::toJson(render::judgeScene(scene->name, dark ? other.texts() : shown.texts(),
                                                 dark ? shown.texts() : other.texts()));
    });
    return ok(report);
}

Response ServedDevice::toggle(const std::string& via) {
    return change([&] {
        std::string how = session_->toggle(via == "module" ? Via::Module : Via::Switch);
        DarkModeState s = readState(*device_);
        return ok(json{{"dark", s.systemLibrary}, {"how", how}});
    });
}

Response ServedDevice::settings(const std::string& page, const Gesture* gesture) {
    SettingsOptions o;
    o.page = page;
    if (gesture) {
        if (gesture->kind == "toggle") o.toggle = gesture->label;
        if (gesture->kind == "tap") o.tap = gesture->label;
        if (gesture->kind == "slide") o.slide = gesture->label + "=" + gesture->value;
        if (gesture->kind == "color") o.color = gesture->label + "=" + gesture->value;
        if (gesture->type) o.type = {*gesture->type};
        o.press = gesture->press;
    }
    try {
        checkSettingsOptions(o);
    } catch (const Failure& failure) {
        return refused(404, failure.what());
    }
    auto show = [&] {
        if (isEventsPage(page) && !sim::events::eventServiceInstalled(*device_))
            throw Failure("the event-assignment service is not on this device");
        Process& app = session_->process(scenes::Host::Settings);
        // Each request starts at the Settings root with no dialog open, as
        // each `umbrane settings` run does; one step is one event.
        app.run([] {
            id navigation = kit::settingsNavigationController();
            send<void>(navigation, sel("dismissViewControllerAnimated:completion:"), false, static_cast<id>(nullptr));
            send<id>(navigation, sel("popToRootViewControllerAnimated:"), false);
        });
        for (const auto& step : settingsSteps(o)) {
            std::exception_ptr failure;
            app.run([&] {
                try {
                    step();
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            if (failure) std::rethrow_exception(failure);
        }
        json body;
        app.run([&] {
            body = pageJson(settingsTopPage());
            if (id dialog = settingsDialog()) body["dialog"] = dialogJson(dialog);
        });
        return ok(body);
    };
    if (!gesture) return thread_.run(show);
    return change(show);
}

}  // namespace cli::serve

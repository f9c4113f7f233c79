// `umbrane serve` over HTTP, in-process: one device booted for the whole
// suite, asked as a script would ask it. Changes write what the commands'
// gestures write; refusals are JSON with a 4xx status and change nothing.
#include "cli/ServeServer.h"
#include "cli/ServedDevice.h"
#include "cli/SettingsCommand.h"
#include "sim/device/DeviceLock.h"
#include "common/SettingsPaths.h"
#include "sim/foundation/PropertyListFile.h"
#include "sim/render/Picture.h"
#include "tests/support/DeviceFixture.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <set>
#include <sstream>
#include <thread>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One device and one server are shared by every test in the suite. Settings written by one test
// are still there for the next, so tests read the current state where it matters instead of
// assuming defaults.
class ServeServerTest : public ::testing::Test {
protected:
    // The order matters: the folder, then the device on it, then the server over the device.
    // Binding port 0 takes a free port. The loop waits for the listener thread to run, so the
    // first request does not race it.
    static void SetUpTestSuite() {
        root_ = new fs::path(testing_support::makeTempDir("umbrane-serve"));
        device_ = new cli::serve::ServedDevice(*root_, {}, 1);
        server_ = new cli::serve::Server(*device_);
        port_ = server_->bind(0);
        listener_ = new std::thread([] { server_->listen(); });
        while (!server_->running()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Teardown runs in reverse. stop lets listen return so the thread can be joined; the server is
    // deleted before the device it was built on, and the folder is removed last.
    static void TearDownTestSuite() {
        server_->stop();
        listener_->join();
        delete listener_;
        delete server_;
        delete device_;
        fs::remove_all(*root_);
        delete root_;
    }

    // Each call makes a new client on the suite's port, with a 120-second read timeout so long
    // renders finish instead of failing.
    httplib::Client client() {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(120, 0);
        return c;
    }
    // Reads a settings file kept in the device folder under a leading dot. A missing or unreadable
    // file gives an empty Dict.
    static plist::Dict file(const char* devicePath) {
        return sim::readPropertyListFile(*root_ / ("." + std::string(devicePath))).value_or(plist::Dict{});
    }
    // The refusal's one-line message, checking that it is one.
    static std::string refusal(const httplib::Result& result, int status) {
        EXPECT_TRUE(result);
        if (!result) return "";
        EXPECT_EQ(result->status, status) << result->body;
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        // Parsing without exceptions: a body that is not JSON becomes a discarded value and fails
        // is_object instead of throwing.
        json body = json::parse(result->body, nullptr, false);
        EXPECT_TRUE(body.is_object() && body["error"].is_string()) << result->body;
        std::string message = body.value("error", "");
        EXPECT_EQ(message.find('\n'), std::string::npos);
        return message;
    }

    // These are pointers set up in the static SetUpTestSuite and freed in TearDownTestSuite,
    // because they must outlive each single test.
    static fs::path* root_;
    static cli::serve::ServedDevice* device_;
    static cli::serve::Server* server_;
    static std::thread* listener_;
    static int port_;
};

fs::path* ServeServerTest::root_ = nullptr;
cli::serve::ServedDevice* ServeServerTest::device_ = nullptr;
cli::serve::Server* ServeServerTest::server_ = nullptr;
std::thread* ServeServerTest::listener_ = nullptr;
int ServeServerTest::port_ = 0;

// Mean perceived lightness of a PNG, 0 to 1.
double meanLightness(const std::string& png) {
    // Cairo reads the PNG in pieces through a callback. This holds the string and how far it has
    // been consumed.
    struct Reader {
        const std::string* bytes;
        std::size_t at = 0;
    } reader{&png};
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // A read past the end fails the decode instead of copying out of bounds.
        if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes->data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(read, &reader);
    EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p;
            std::memcpy(&p, data + y * stride + x * 4, 4);
            // cairo's ARGB32 word keeps red in bits 16-23, green in bits 8-15 and blue in bits
            // 0-7; alpha is forced to 1. For example, 0xff336699 gives red 0.2, green 0.4 and blue
            // 0.6.
            render::Rgba c{((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0, 1};
            sum += render::luminance(c);
        }
    cairo_surface_destroy(surface);
    // An empty or failed image gives 0 rather than dividing by zero.
    return w > 0 && h > 0 ? sum / (static_cast<double>(w) * h) : 0;
}

// The page must link its script, and the script and the stylesheet must both be served. The scene
// list must be a JSON array whose entries name at least lock-screen and instagram.
TEST_F(ServeServerTest, ServesThePageAndTheSceneList) {
    auto c = client();
    auto page = c.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("/page.js"), std::string::npos);
    EXPECT_EQ(c.Get("/page.js")->status, 200);
    EXPECT_EQ(c.Get("/page.css")->status, 200);

    auto scenes = c.Get("/scenes");
    ASSERT_TRUE(scenes);
    json list = json::parse(scenes->body);
    ASSERT_TRUE(list.is_array());
    std::vector<std::string> names;
    for (const json& scene : list) names.push_back(scene["name"]);
    EXPECT_NE(std::find(names.begin(), names.end(), "lock-screen"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "instagram"), names.end());
}

TEST_F(ServeServerTest, DrawsScenesInTheModeAskedFor) {
    auto c = client();
    auto light = c.Get("/scene/application.png?mode=light");
    ASSERT_TRUE(light);
    ASSERT_EQ(light->status, 200) << light->body;
    EXPECT_EQ(light->get_header_value("Content-Type"), "image/png");
    // Asking for light mode also writes enabled = false to the settings file, so the mode
    // parameter changes the device and does more than pick a picture.
    EXPECT_EQ(*file(prefs::kSettingsFile).get("enabled"), plist::Value(false));
    auto dark = c.Get("/scene/application.png?mode=dark");
    ASSERT_TRUE(dark);
    ASSERT_EQ(dark->status, 200);
    // The dark picture must be darker by more than 0.05 on the 0-to-1 scale.
    EXPECT_LT(meanLightness(dark->body), meanLightness(light->body) - 0.05);
    // Asked again with nothing changed, the same picture; back in light
    // mode, the light one.
    EXPECT_EQ(c.Get("/scene/application.png")->body, dark->body);
    EXPECT_EQ(c.Get("/scene/application.png?mode=light")->body, light->body);
    // An unknown scene is a JSON 404 naming the scene.
    EXPECT_NE(refusal(c.Get("/scene/nowhere.png"), 404).find("unknown scene \"nowhere\""), std::string::npos);
}

// The starting mode comes from /state, since earlier tests may have left the device dark. The
// module flips the mode and says how it was done; the switch flips it back. The settings file
// follows each flip.
TEST_F(ServeServerTest, TogglesThroughTheModuleAndTheSwitch) {
    auto c = client();
    json state = json::parse(c.Get("/state")->body);
    bool before = state["dark"];
    auto module = c.Post("/toggle?via=module", "", "text/plain");
    ASSERT_TRUE(module);
    ASSERT_EQ(module->status, 200) << module->body;
    json answer = json::parse(module->body);
    EXPECT_EQ(answer["dark"], !before);
    EXPECT_EQ(answer["how"], "tapped the Umbrane module in Control Center");
    EXPECT_EQ(*file(prefs::kSettingsFile).get("enabled"), plist::Value(!before));

    auto flip = c.Post("/toggle?via=switch", "", "text/plain");
    ASSERT_TRUE(flip);
    EXPECT_EQ(json::parse(flip->body)["dark"], before);
    EXPECT_EQ(*file(prefs::kSettingsFile).get("enabled"), plist::Value(before));
}

TEST_F(ServeServerTest, SettingsPagesAsJsonAndGesturesThroughTheirRows) {
    auto c = client();
    auto root = c.Get("/settings/root");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->status, 200) << root->body;
    json page = json::parse(root->body);
    EXPECT_EQ(page["page"], "root");
    bool sawDock = false, sawBlurLink = false;
    for (const json& block : page["blocks"])
        for (const json& row : block.value("rows", json::array())) {
            if (row["label"] == "Dark Dock") sawDock = row["kind"] == "switch";
            if (row["label"] == "Blur Settings") sawBlurLink = row.value("page", "") == "blur";
        }
    EXPECT_TRUE(sawDock);
    EXPECT_TRUE(sawBlurLink);

    plist::Dict settings = file(prefs::kSettingsFile);
    // An absent enableDock key counts as true.
    bool dockBefore = settings.get("enableDock") ? *settings.get("enableDock")->as<bool>() : true;
    auto flipped = c.Post("/settings/root", R"({"label":"Dark Dock","gesture":"toggle"})", "application/json");
    ASSERT_TRUE(flipped);
    ASSERT_EQ(flipped->status, 200) << flipped->body;
    EXPECT_EQ(*file(prefs::kSettingsFile).get("enableDock"), plist::Value(!dockBefore));

    // A profile chosen on its selection page, which returns to the editor.
    auto chosen = c.Post("/settings/blur-profiles", R"({"label":"Graphite","gesture":"tap"})", "application/json");
    ASSERT_TRUE(chosen);
    ASSERT_EQ(chosen->status, 200) << chosen->body;
    // Tapping a profile on the selection page answers with the blur editor page and records the
    // profile in the selection file and in /state.
    EXPECT_EQ(json::parse(chosen->body)["page"], "blur");
    EXPECT_EQ(*file(prefs::kProfileSelectionFile).get("currentProfile"), plist::Value("Graphite"));
    EXPECT_EQ(json::parse(c.Get("/state")->body)["blurProfile"], "Graphite");

    // The copy dialog: a tap shows it, a tap with a typed name and a press answers it.
    auto dialog = c.Post("/settings/blur", R"({"label":"Copy Profile","gesture":"tap"})", "application/json");
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->status, 200) << dialog->body;
    // A bare tap answers with a dialog. The second tap carries the typed name and the button
    // pressed, and the answer then mentions the new profile.
    EXPECT_TRUE(json::parse(dialog->body).contains("dialog")) << dialog->body;
    auto copied = c.Post("/settings/blur", R"({"label":"Copy Profile","gesture":"tap","type":"Night","press":"Copy"})",
                         "application/json");
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->status, 200) << copied->body;
    EXPECT_NE(copied->body.find("Night"), std::string::npos);
}

// The device is first put in dark mode. The report must hold entries for both light and dark, each
// with a box, a numeric ratio and a boolean verdict. Afterwards the file and /state still say
// dark.
TEST_F(ServeServerTest, ReportsContrastInBothModesAndLeavesTheModeAsItWas) {
    auto c = client();
    ASSERT_EQ(c.Get("/scene/application.png?mode=dark")->status, 200);
    auto report = c.Get("/contrast/application.json");
    ASSERT_TRUE(report);
    ASSERT_EQ(report->status, 200) << report->body;
    json entries = json::parse(report->body);
    ASSERT_TRUE(entries.is_array());
    std::set<std::string> modes;
    for (const json& entry : entries) {
        modes.insert(entry.value("mode", ""));
        EXPECT_TRUE(entry["box"].contains("width") && entry["ratio"].is_number() && entry["meetsRule"].is_boolean());
    }
    EXPECT_EQ(modes, (std::set<std::string>{"light", "dark"}));
    EXPECT_EQ(*file(prefs::kSettingsFile).get("enabled"), plist::Value(true));
    EXPECT_EQ(json::parse(c.Get("/state")->body)["dark"], true);
}

// The command turns on Invert Page Dots in the same folder. The server's next toggle keeps that
// key as well as writing its own flip.
TEST_F(ServeServerTest, TakesTurnsWithACommandOnTheSameFolder) {
    auto c = client();
    // A command run beside the server: its change and the server's both stay.
    cli::SettingsOptions beside;
    beside.device.root = root_->string();
    beside.page = "patches";
    beside.toggle = "Invert Page Dots";
    std::ostringstream quiet;
    cli::runSettings(beside, quiet);
    bool dark = json::parse(c.Get("/state")->body)["dark"];
    auto flip = c.Post("/toggle?via=switch", "", "text/plain");
    ASSERT_EQ(flip->status, 200) << flip->body;
    plist::Dict settings = file(prefs::kSettingsFile);
    EXPECT_EQ(*settings.get(prefs::key::kPageDots), plist::Value(true));
    EXPECT_EQ(*settings.get("enabled"), plist::Value(!dark));

    // While another holds the folder's lock, the server's change waits for it.
    sim::DeviceLock held;
    // acquire returns 0 when the folder's lock was taken.
    ASSERT_EQ(held.acquire(*root_), 0);
    std::atomic<bool> answered = false;
    std::thread change([&] {
        auto other = client();
        other.Post("/toggle?via=switch", "", "text/plain");
        answered = true;
    });
    // The post is made while the lock is held. After half a second it must still be waiting; once
    // the lock is released, join shows it completes.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(answered);
    held.release();
    change.join();
    EXPECT_TRUE(answered);
}

TEST_F(ServeServerTest, ReadsTheBodyWhateverTypeItClaims) {
    // `curl -d` calls a JSON body a form: its text is still the gesture, not
    // query parameters.
    auto c = client();
    auto slid = c.Post("/settings/blur", R"({"label":"Blur Radius.","gesture":"slide","value":12.5})",
                       "application/x-www-form-urlencoded");
    ASSERT_TRUE(slid);
    EXPECT_EQ(slid->status, 200) << slid->body;
    // The slid value comes back as the JSON string "12.5", which shows the body was read as a
    // gesture.
    EXPECT_NE(slid->body.find("\"12.5\""), std::string::npos) << slid->body;
}

// Every refusal is a one-line JSON error with its status. Misspelt labels and out-of-range values
// name the problem. At the end the settings file must equal its earlier copy, so no refusal wrote
// anything.
TEST_F(ServeServerTest, RefusesWhatItCannotDoInOneLine) {
    auto c = client();
    plist::Dict before = file(prefs::kSettingsFile);
    EXPECT_NE(refusal(c.Post("/settings/root", R"({"label":"Dark Dok","gesture":"toggle"})", "application/json"), 400)
                  .find("no row labelled \"Dark Dok\""),
              std::string::npos);
    // 51 is one past the slider's range of 0 to 50.
    EXPECT_NE(refusal(c.Post("/settings/blur", R"({"label":"Blur Radius.","gesture":"slide","value":51})",
                             "application/json"),
                      400)
                  .find("takes a value from 0 to 50"),
              std::string::npos);
    EXPECT_NE(refusal(c.Get("/settings/nowhere"), 404).find("no page named \"nowhere\""), std::string::npos);
    refusal(c.Post("/settings/root", "{", "application/json"), 400);
    // One byte past kMaxBody gives 413, the same as parseRequest returns directly.
    refusal(c.Post("/settings/root", std::string(cli::serve::kMaxBody + 1, ' '), "application/json"), 413);
    refusal(c.Get("/toggle"), 405);
    refusal(c.Get("/nowhere"), 404);
    refusal(c.Get("/scene/lock-screen.png?mode=dim"), 400);
    refusal(c.Get("/contrast/nowhere.json"), 404);
    EXPECT_EQ(file(prefs::kSettingsFile), before);
}

// A foreign origin, the "null" origin, a foreign host and a localhost host are each refused with
// 403, even for a plain GET of the page. A request whose Origin is the server's own address is
// still served.
TEST_F(ServeServerTest, RefusesOtherHostsAndOrigins) {
    auto c = client();
    plist::Dict before = file(prefs::kSettingsFile);
    refusal(c.Post("/toggle?via=switch", {{"Origin", "http://evil.example"}}, "", "text/plain"), 403);
    refusal(c.Post("/toggle?via=switch", {{"Origin", "null"}}, "", "text/plain"), 403);
    refusal(c.Post("/toggle?via=switch", {{"Host", "evil.example:" + std::to_string(port_)}}, "", "text/plain"), 403);
    refusal(c.Get("/", {{"Host", "localhost:" + std::to_string(port_)}}), 403);
    EXPECT_EQ(file(prefs::kSettingsFile), before);
    auto own = c.Get("/state", {{"Origin", "http://127.0.0.1:" + std::to_string(port_)}});
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 200);
}

}  // namespace

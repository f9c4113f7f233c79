// The browser engine drawing pages: scripts run in order inside the real
// engine, errors come back, relative addresses resolve in the base folder,
// a page does not wait for another still drawing, and a browser that hangs
// is stopped in time.
#include "sim/render/Picture.h"
#include "sim/render/WebPages.h"
#include "tests/support/DeviceFixture.h"

#include <cairo.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using render::web::Page;
using render::web::renderPage;

#define REQUIRE_CHROMIUM()                                                                                 \
    if (!render::web::browser())                                                                           \
    GTEST_SKIP() << "Chromium is not installed, so pages cannot be drawn here (scripts/install-deps.sh installs it)"

// The colour of a screenshot pixel at a point, at the render's scale of 2.
render::Rgba at(cairo_surface_t* surface, double x, double y) {
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) +
                               cairo_image_surface_get_stride(surface) * static_cast<int>(y * 2);
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[static_cast<int>(x * 2)];
    double a = double(p >> 24 & 0xFF) / 255;
    if (a == 0) return {};
    return {double(p >> 16 & 0xFF) / 255 / a, double(p >> 8 & 0xFF) / 255 / a, double(p & 0xFF) / 255 / a, a};
}

bool near(const render::Rgba& c, double r, double g, double b) {
    return std::abs(c.r - r) < 0.05 && std::abs(c.g - g) < 0.05 && std::abs(c.b - b) < 0.05;
}

class WebEngineTest : public ::testing::Test {
protected:
    void TearDown() override {
        render::web::useBrowser(std::nullopt);
        render::web::setTimeLimit(std::chrono::seconds(60));
        render::web::takeNotices();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    fs::path dir() {
        if (dir_.empty()) dir_ = testing_support::makeTempDir("umbrane-web-test");
        return dir_;
    }
    fs::path dir_;
};

TEST_F(WebEngineTest, ScriptsRunInOrderInTheEngineAndTheirErrorsComeBack) {
    REQUIRE_CHROMIUM();
    // A pure red picture among the page's site files, found by a relative address.
    cairo_surface_t* red = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
    cairo_t* cr = cairo_create(red);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(red, (dir() / "red.png").c_str());
    cairo_surface_destroy(red);

    Page page{"<html><head></head><body style=\"margin:0;background:#fff\">"
              "<img src=\"red.png\" style=\"display:block;width:100px;height:100px\"></body></html>",
              render::siteOfFiles({{"red.png", testing_support::fileText(dir() / "red.png")}}),
              {"document.body.style.background = 'rgb(0, 0, 255)'", "notAFunction()",
               "document.body.style.background = 'rgb(0, 128, 0)'", "var s = '</script><b>still a string</b>';"}};
    render::web::Result r = renderPage(page, {200, 300});
    ASSERT_TRUE(r.screenshot) << r.failure;
    EXPECT_EQ(cairo_image_surface_get_width(r.screenshot.get()), 400);
    EXPECT_TRUE(near(at(r.screenshot.get(), 150, 200), 0, 128.0 / 255, 0));  // the last background wins
    EXPECT_TRUE(near(at(r.screenshot.get(), 50, 50), 1, 0, 0));              // the picture loaded
    ASSERT_EQ(r.scriptErrors.size(), 1u);
    EXPECT_NE(r.scriptErrors[0].find("notAFunction"), std::string::npos) << r.scriptErrors[0];
}

TEST_F(WebEngineTest, APageIsDrawnWhileAnEarlierOneStillDraws) {
    REQUIRE_CHROMIUM();
    // The first page never finishes loading; the second, queued once the
    // first is drawing, comes back long before the first's time limit.
    render::web::setTimeLimit(std::chrono::seconds(40));
    auto endless = render::web::startPage({"<p>endless</p>", nullptr, {"while (true) {}"}}, {100, 100});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    auto plain = render::web::startPage({"<body style=\"background:#00f\"></body>", nullptr, {}}, {100, 100});
    ASSERT_EQ(plain.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(plain.get().screenshot) << plain.get().failure;
    EXPECT_NE(endless.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    render::web::closeBrowser();
    EXPECT_FALSE(endless.get().screenshot);
}

TEST_F(WebEngineTest, ABrowserThatHangsIsStoppedWithEverythingItStarted) {
    // A "browser" that starts a helper and never finishes.
    fs::path program = dir() / "hanging-browser";
    std::ofstream(program) << "#!/bin/sh\nsleep 60 &\necho $! > \"" << (dir() / "helper").string() << "\"\nwait\n";
    fs::permissions(program, fs::perms::owner_all);
    render::web::useBrowser(program);
    render::web::setTimeLimit(std::chrono::seconds(2));

    auto start = std::chrono::steady_clock::now();
    render::web::Result r = renderPage({"<p>x</p>", nullptr, {}}, {100, 100});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(r.screenshot);
    EXPECT_NE(r.failure.find("was stopped"), std::string::npos) << r.failure;

    // The helper went with the browser (gone, or a zombie waiting for init).
    int helper = 0;
    std::ifstream(dir() / "helper") >> helper;
    ASSERT_GT(helper, 0);
    for (int i = 0; i < 100; ++i) {
        std::ifstream stat("/proc/" + std::to_string(helper) + "/stat");
        std::string pid, name, state;
        if (!(stat >> pid >> name >> state) || state == "Z") return;
        usleep(20000);
    }
    ADD_FAILURE() << "the browser's helper process " << helper << " still runs";
    ::kill(helper, SIGKILL);
}

}  // namespace

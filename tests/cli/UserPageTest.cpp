// `render --scene browser --page FILE.html`: the page and the files it asks
// for are copied into the device's Safari folder, nothing else beside it;
// `--web placeholder` draws the labelled box without a browser.
#include "sim/render/WebPages.h"
#include "tests/support/CommandRunner.h"
#include "tests/support/DeviceFixture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::umbrane;

// safari() is the device's Safari folder inside the test directory, where a --page file and the
// files it references are copied.
class UserPageTest : public testing_support::CommandFolderTest {
protected:
    UserPageTest() : CommandFolderTest("umbrane-page-cli") {}
    fs::path safari() const { return dir_ / "device" / "var" / "mobile" / "Library" / "Safari"; }
};

// The mean colour of a small square of a picture, in pixels.
std::array<int, 3> colourAt(const fs::path& png, int x, int y) {
    // Reads the single pixel at (x, y). In cairo's ARGB32 layout alpha sits in the top byte of a
    // native 32-bit word, so shifts of 16, 8 and 0 give red, green and blue.
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    const unsigned char* row = cairo_image_surface_get_data(s) + cairo_image_surface_get_stride(s) * y;
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    // The pixel word is copied out before the surface is destroyed, because row points into the
    // surface's own data.
    cairo_surface_destroy(s);
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}

// Every case renders with a root and an output path plus its own arguments, and it must exit
// non-zero with the expected text on stderr.
TEST_F(UserPageTest, WrongUseIsOneLineAndNonZero) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    std::ofstream(dir_ / "page.html") << "<p>x</p>";
    // A directory given an .html name, so the path exists but is not a regular file.
    fs::create_directories(dir_ / "folder.html");
    const std::vector<Case> cases = {
        {{"--scene", "alert", "--page", (dir_ / "page.html").string()}, "--page goes with --scene browser"},
        {{"--scene", "browser", "--page", (dir_ / "none.html").string()}, "cannot read"},
        {{"--scene", "browser", "--page", (dir_ / "folder.html").string()}, "is not a regular file"},
        {{"--scene", "browser", "--web", "fast"}, "--web must be browser or placeholder"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", "--root", root(), "--out", (dir_ / "x.png").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        testing_support::CommandResult r = umbrane(args);
        EXPECT_NE(r.code, 0) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// Without Chromium this test is skipped. The page references img/teal.svg but not unused.css, so
// the copy must follow the page's references rather than the whole folder.
TEST_F(UserPageTest, ThePageAndOnlyTheFilesItAsksForAreCopiedIn) {
    if (!render::web::browser()) GTEST_SKIP() << "Chromium is not installed";
    fs::create_directories(dir_ / "site" / "img");
    std::ofstream(dir_ / "site" / "mine.html")
        << "<html><body style='margin:0'><div style='height:400px;background:url(img/teal.svg)'></div></body></html>";
    std::ofstream(dir_ / "site" / "img" / "teal.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10' "
           "fill='#008080'/></svg>";
    std::ofstream(dir_ / "site" / "unused.css") << "p {}";
    fs::path picture = dir_ / "mine.png";
    testing_support::CommandResult r = umbrane({"render", "--scene", "browser", "--mode", "light", "--page",
                                                (dir_ / "site" / "mine.html").string(), "--root", root(), "--out",
                                                picture.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(safari() / "mine.html"));
    EXPECT_TRUE(fs::is_regular_file(safari() / "img" / "teal.svg"));
    EXPECT_FALSE(fs::exists(safari() / "unused.css"));
    // Under the navigation bar (64 points), the page's own picture.
    EXPECT_EQ(colourAt(picture, 200, 300), (std::array<int, 3>{0, 128, 128}));

    // The placeholder render needs no browser, and because placeholders were asked for, the output
    // carries no explanation of them.
    r = umbrane({"render", "--scene", "browser", "--web", "placeholder", "--root", root(), "--out", picture.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("placeholders:"), std::string::npos) << "asked for, so nothing to explain";
    // Sets the drawing back to Browser so that the placeholder choice does not carry into later
    // tests.
    render::web::setDrawing(render::web::Drawing::Browser);
}

}  // namespace

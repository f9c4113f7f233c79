// Dark web content in an admitted application: when the style sheet goes into
// a web view, what the script says, what the engine makes of it, and the
// browser's bars.
#include "applications/web/WebStyle.h"
#include "common/Hooks.h"
#include "sim/render/Picture.h"
#include "sim/render/WebPages.h"
#include "sim/webkit/WebKit.h"
#include "tests/support/AppFixture.h"

#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using umbraneapps::web::blackScript;

// One script handed to a web view, with the number of the page that was showing at that moment.
struct Evaluation {
    std::uint64_t page;  // the page showing when the script was handed over
    std::string script;
};

// A function-local static, so the hook and the tests share one list; launchBrowser clears it.
std::vector<Evaluation>& evaluations() {
    static std::vector<Evaluation> e;
    return e;
}

// Reads the page number before forwarding, so it records the page that received the script, not
// the one that follows. Forwarding to the previous implementation keeps the real evaluation going.
void recordEvaluation(id self, SEL cmd, id script, id handler) {
    evaluations().push_back({sim::webPageOf(self)->number, ns::utf8(script)});
    hooks::previous<&recordEvaluation>(self, cmd, script, handler);
}

class WebContentTest : public testing_support::AppFixture {
protected:
    // The browser with the library loaded, in dark or light mode, with web
    // style sheets on or off; every evaluation a web view receives is recorded.
    void launchBrowser(bool dark, bool css = true) {
        // Each launch, and so each case of a table test, sees only its own evaluations.
        evaluations().clear();
        plist::Dict settings;
        settings.set(prefs::key::kEnableCSS, css);
        launchApp(sim::identities::browser(), dark, settings);
        hooks::Group g;
        // The hook is set after launchApp, so scripts evaluated during the launch itself are not
        // recorded.
        g.hook<&recordEvaluation>("WKWebView", "_evaluateJavaScriptWithoutUserGesture:completionHandler:");
    }
    id webView() { return view("WKWebView", {{0, 0}, {320, 480}}); }
    static id fileURL(const std::string& path) {
        return send<id>(host::lookUpClass("NSURL"), "fileURLWithPath:", ns::string(path));
    }
    // The base folder ends up as the page's baseFolder, which the tests check.
    static id loadHTML(id web, const std::string& html, const std::string& base = "/var/mobile/Site/") {
        return send<id>(web, "loadHTMLString:baseURL:", ns::string(html), fileURL(base));
    }
};

TEST_F(WebContentTest, TheStyleSheetGoesInAtEveryMomentOnlyWhileDarkWithStyleSheetsOn) {
    struct Case {
        bool dark, css;
        std::vector<std::uint64_t> pages;  // of each injection
    };
    // Into the page being replaced, at commit, at the end of the load, at a layout pass.
    const Case cases[] = {{true, true, {0, 1, 1, 1}}, {true, false, {}}, {false, true, {}}, {false, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dark " << c.dark << ", enableCSS " << c.css);
        launchBrowser(c.dark, c.css);
        id web = webView();
        loadHTML(web, "<p>a</p>");
        layout(web);
        std::vector<std::uint64_t> pages;
        for (const Evaluation& e : evaluations()) {
            pages.push_back(e.page);
            // Every injection must be exactly the black script.
            EXPECT_EQ(e.script, blackScript());
        }
        EXPECT_EQ(pages, c.pages);
        // Stops the app, so the next case launches afresh with its own settings.
        stop();
    }
}

TEST_F(WebContentTest, ALoadInjectsIntoTheOldPageThenLoadsExactlyWhatItReceived) {
    launchBrowser(true);
    id web = webView();
    loadHTML(web, "<p>first</p>");
    // Cleared after the first load, so only the second load's injections are examined.
    evaluations().clear();

    const std::string html = "<h1>Second</h1><p>it's <b>here</b></p>";
    EXPECT_NE(loadHTML(web, html, "/var/mobile/Other/"), nullptr);  // the load's own result comes back
    ASSERT_FALSE(evaluations().empty());
    // Page 1 is the page from the first load; the injection reaches it before the new content
    // commits as page 2.
    EXPECT_EQ(evaluations()[0].page, 1u);  // before the new content
    // The same pointer is read again after the file load and is expected to show it.
    const sim::WebPage* page = sim::webPageOf(web);
    EXPECT_EQ(page->number, 2u);
    EXPECT_EQ(page->document, html);
    EXPECT_EQ(page->baseFolder, "/var/mobile/Other/");

    // root_ is the device's root folder, so the path requested below resolves beneath it.
    std::filesystem::create_directories(root_ / "var/mobile/Site");
    std::ofstream(root_ / "var/mobile/Site/page.html") << "<p>from a file</p>";
    evaluations().clear();
    EXPECT_NE(send<id>(web, "loadRequest:", sim::makeURLRequest(fileURL("/var/mobile/Site/page.html"))), nullptr);
    ASSERT_FALSE(evaluations().empty());
    // The file load likewise injects into the page it replaces, page 2, before committing.
    EXPECT_EQ(evaluations()[0].page, 2u);
    EXPECT_EQ(page->document, "<p>from a file</p>");
}

TEST_F(WebContentTest, TheScriptIsTheTemplateWithTheBlackStyleSheetKeptUnderOneIdentifier) {
    using namespace umbraneapps::web;
    // These lengths pin both sheets, so any edit to either sheet must also update these numbers.
    EXPECT_EQ(std::string(kBlackStyleSheet).size(), 971u);
    EXPECT_EQ(std::string(kTranslucentStyleSheet).size(), 669u);
    // The template wraps the sheet in a single-quoted script string, so a quote inside the sheet
    // would end that string early.
    for (std::string sheet : {kBlackStyleSheet, kTranslucentStyleSheet})
        EXPECT_EQ(sheet.find('\''), std::string::npos);

    // Without the identifier, the text is the template with the sheet in place of "%@".
    std::string text = blackScript();
    // Each identifier part must be present; it is erased at its first occurrence, which leaves the
    // bare template.
    for (std::string part : {"document.getElementById('umbrane-dark-style') || ", " style.id = 'umbrane-dark-style';"}) {
        std::size_t at = text.find(part);
        ASSERT_NE(at, std::string::npos) << part;
        text.erase(at, part.size());
    }
    EXPECT_EQ(text, "var style = document.createElement('style'); style.innerHTML = '" + std::string(kBlackStyleSheet) +
                        "'; document.head.appendChild(style)");
    // The translucent script carries its own sheet but not the identifier.
    EXPECT_NE(translucentScript().find(kTranslucentStyleSheet), std::string::npos);
    EXPECT_EQ(translucentScript().find("umbrane-dark-style"), std::string::npos);
}

TEST_F(WebContentTest, TheBrowserBarsLoseTheirLightBackgrounds) {
    for (bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        launchBrowser(dark);
        // A backdrop holding a near-white tint view, as the navigation bar does.
        id backdrop = view("_SFNavigationBarBackdrop", {{0, 0}, {320, 64}});
        id tint = view("UIView", {{0, 0}, {320, 64}});
        send<void>(tint, "setBackgroundColor:", color::white(0.97, 1));
        send<void>(backdrop, "addSubview:", tint);
        layout(backdrop);
        // In dark mode the tint is hidden and the backdrop turns black; in light mode nothing
        // changes.
        EXPECT_EQ(hidden(tint), dark);
        if (dark) EXPECT_TRUE(color::equal(send<id>(backdrop, "backgroundColor"), color::black()));
        else EXPECT_EQ(send<id>(backdrop, "backgroundColor"), nullptr);

        id toolbar = view("BrowserToolbar", {{0, 0}, {320, 44}});
        id bar = attach(toolbar, "_backgroundView", view("UIView", {{0, 0}, {320, 44}}));
        layout(toolbar);
        // This check runs in both modes, so the toolbar sheds its background view even in light
        // mode.
        EXPECT_EQ(send<id>(bar, "superview"), nullptr);

        id holder = view("BackgroundToolbar", {{0, 0}, {320, 44}});
        send<void>(holder, "setBackgroundColor:", color::whiteColor());
        // Setting white on this class leaves a transparent colour, again in both modes.
        EXPECT_EQ(rgba(send<id>(holder, "backgroundColor")).a, 0);
        stop();
    }
}

// The colour of a screenshot at a point, at the render's scale of 2.
render::Rgba pixel(cairo_surface_t* s, double x, double y) {
    cairo_surface_flush(s);
    // At scale 2 the point (160, 400) is device row 800, column 320. Alpha is ignored and the
    // colour is returned opaque.
    const unsigned char* row = cairo_image_surface_get_data(s) + cairo_image_surface_get_stride(s) * int(y * 2);
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[int(x * 2)];
    return {double(p >> 16 & 0xFF) / 255, double(p >> 8 & 0xFF) / 255, double(p & 0xFF) / 255, 1};
}

// The darkest and lightest ink in a rectangle of the screenshot.
std::pair<double, double> inkRange(cairo_surface_t* s, CGRect r) {
    // Starting at 1 and 0 means an empty rectangle returns (1, 0).
    double darkest = 1, lightest = 0;
    // Half-point steps visit each device pixel once at scale 2; a 200 by 56 rectangle gives 400 ×
    // 112 = 44800 samples.
    for (double y = r.origin.y; y < r.origin.y + r.size.height; y += 0.5)
        for (double x = r.origin.x; x < r.origin.x + r.size.width; x += 0.5) {
            double l = render::luminance(pixel(s, x, y));
            darkest = std::min(darkest, l), lightest = std::max(lightest, l);
        }
    return {darkest, lightest};
}

TEST_F(WebContentTest, TheEngineShowsTheInjectedPageBlackWithLightTextOnlyWhileDarkWithStyleSheetsOn) {
    if (!render::web::browser())
        GTEST_SKIP() << "Chromium is not installed, so pages cannot be drawn here (scripts/install-deps.sh installs it)";
    const std::string sample =
        "<html><head><style>body { margin: 0; background: #fff; color: #222; font: 16px sans-serif } "
        "h1 { margin: 0; padding: 8px; font-size: 40px }</style></head>"
        "<body><h1>Harbour</h1><p>Tide tables and <a href=\"#\">notes</a>.</p><input value=\"search\"></body></html>";
    struct Case {
        bool dark, css, darkPage;
    };
    // Only dark mode with style sheets on should turn the page black.
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "dark " << c.dark << ", enableCSS " << c.css);
        launchBrowser(c.dark, c.css);
        id web = webView();
        loadHTML(web, sample);
        // Three layout passes give several injections, which the check below expects to leave no
        // extra style element.
        for (int i = 0; i < 3; ++i) layout(web);
        // Many injections leave one style element beside the page's own.
        send<void>(web, "evaluateJavaScript:completionHandler:",
                   ns::string("if (document.querySelectorAll('style').length > 2) "
                              "throw new Error('the style sheet piled up')"),
                   id{nullptr});
        const sim::WebPage* page = sim::webPageOf(web);
        // The page's document and its recorded scripts are drawn with an empty site at 320 by 480.
        render::web::Result r = render::web::renderPage({page->document, {}, page->scripts}, {320, 480});
        ASSERT_TRUE(r.screenshot) << r.failure;
        // The streamed message is built only on failure, so front() is read only when the list is
        // non-empty.
        EXPECT_TRUE(r.scriptErrors.empty()) << r.scriptErrors.front();

        // A point well below the content, where only the page's background shows.
        double empty = render::luminance(pixel(r.screenshot.get(), 160, 400));
        // The top band holds the 40px heading with its 8px padding.
        auto [darkest, lightest] = inkRange(r.screenshot.get(), {{0, 0}, {200, 56}});
        if (c.darkPage) {
            EXPECT_LT(empty, 0.05);
            EXPECT_GT(lightest, 0.85);  // light heading text on black
        } else {
            EXPECT_GT(empty, 0.95);
            EXPECT_LT(darkest, 0.3);  // the page's own dark text on white
        }
        stop();
    }
}

}  // namespace

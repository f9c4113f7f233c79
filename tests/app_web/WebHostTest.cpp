// The host's web views: loads commit a new page and report their steps, and
// scripts land in the page that is showing when they are evaluated.
#include "common/Color.h"
#include "common/Foundation.h"
#include "common/Hooks.h"
#include "common/Host.h"
#include "sim/render/Picture.h"
#include "sim/render/ViewTreeReader.h"
#include "sim/render/WebPages.h"
#include "sim/webkit/WebKit.h"
#include "tests/support/DeviceFixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& steps() {
    static std::vector<std::string> s;
    return s;
}

// Records each load step, with the number of scripts the showing page has.
template <int N>
void record(id self, SEL cmd) {
    hooks::previous<&record<N>>(self, cmd);
    steps().push_back(std::string(sel_getName(cmd)) + " " + std::to_string(sim::webPageOf(self)->scripts.size()));
}
template <int N>
void recordFrame(id self, SEL cmd, id view, id frame) {
    hooks::previous<&recordFrame<N>>(self, cmd, view, frame);
    steps().push_back(std::string(sel_getName(cmd)));
    // The legacy steps evaluate through the frame, as the libraries do.
    send<id>(frame, "stringByEvaluatingJavaScriptFromString:forceUserGesture:", ns::string(std::string(sel_getName(cmd))),
             false);
}
void recordTitle(id self, SEL cmd, id view, id title, id frame) {
    hooks::previous<&recordTitle>(self, cmd, view, title, frame);
    steps().push_back(std::string(sel_getName(cmd)) + " " + ns::utf8(title));
}
void recordLayout(id self, SEL cmd, id frame) {
    hooks::previous<&recordLayout>(self, cmd, frame);
    steps().push_back(std::string(sel_getName(cmd)));
}

class WebHostTest : public testing_support::DeviceFixture {
protected:
    void SetUp() override {
        steps().clear();
        process_ = &launch(sim::identities::application("com.example.reader", "Reader"));
        scope_ = std::make_unique<Process::Scope>(*process_);
    }
    void TearDown() override { scope_.reset(); }

    static id make(const char* className) {
        return host::autorelease(
            send<id>(send<id>(host::lookUpClass(className), "alloc"), "initWithFrame:", CGRect{{0, 0}, {320, 480}}));
    }
    static id fileURL(const char* path) { return send<id>(host::lookUpClass("NSURL"), "fileURLWithPath:", ns::string(path)); }

    Process* process_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
};

TEST_F(WebHostTest, ALoadCommitsAFreshPageAndReportsItsSteps) {
    hooks::Group g;
    g.hook<&record<0>>("WKWebView", "_didCommitLoadForMainFrame").hook<&record<1>>("WKWebView", "_didFinishLoadForMainFrame");
    id web = make("WKWebView");
    send<void>(web, "_evaluateJavaScriptWithoutUserGesture:completionHandler:", ns::string("old()"), id{nullptr});

    id navigation = send<id>(web, "loadHTMLString:baseURL:", ns::string("<p>new</p>"), fileURL("/var/mobile/Site/"));
    EXPECT_NE(navigation, nullptr);
    const sim::WebPage* page = sim::webPageOf(web);
    EXPECT_EQ(page->document, "<p>new</p>");
    EXPECT_EQ(page->baseFolder, "/var/mobile/Site/");
    // The old page's script went with it; the new page starts without scripts.
    EXPECT_EQ(steps(), (std::vector<std::string>{"_didCommitLoadForMainFrame 0", "_didFinishLoadForMainFrame 0"}));
    send<void>(web, "_evaluateJavaScriptWithoutUserGesture:completionHandler:", ns::string("a()"), id{nullptr});
    send<void>(web, "evaluateJavaScript:completionHandler:", ns::string("b()"), id{nullptr});
    EXPECT_EQ(page->scripts, (std::vector<std::string>{"a()", "b()"}));
    std::uint64_t first = page->number;

    // A request reads its file from the device; relative addresses resolve in its folder.
    std::filesystem::create_directories(root_ / "var/mobile/Site");
    std::ofstream(root_ / "var/mobile/Site/index.html") << "<h1>file</h1>";
    send<id>(web, "loadRequest:", sim::makeURLRequest(fileURL("/var/mobile/Site/index.html")));
    EXPECT_EQ(page->document, "<h1>file</h1>");
    EXPECT_EQ(page->baseFolder, "/var/mobile/Site/");
    EXPECT_TRUE(page->scripts.empty());
    EXPECT_EQ(page->number, first + 1);

    // A file that cannot be read never commits: the page stays.
    EXPECT_EQ(send<id>(web, "loadRequest:", sim::makeURLRequest(fileURL("/var/mobile/Site/missing.html"))), nullptr);
    EXPECT_EQ(page->document, "<h1>file</h1>");
    EXPECT_EQ(page->number, first + 1);
}

TEST_F(WebHostTest, TheLegacyWebViewReportsEachStepToItselfWithItsFrame) {
    hooks::Group g;
    g.hook<&recordFrame<0>>("UIWebView", "webView:didStartProvisionalLoadForFrame:")
        .hook<&recordFrame<1>>("UIWebView", "webView:didCommitLoadForFrame:")
        .hook<&recordTitle>("UIWebView", "webView:didReceiveTitle:forFrame:")
        .hook<&recordLayout>("UIWebView", "webViewMainFrameDidFirstVisuallyNonEmptyLayoutInFrame:")
        .hook<&recordFrame<2>>("UIWebView", "webView:didFinishLoadForFrame:");
    id web = make("UIWebView");
    send<void>(web, "loadHTMLString:baseURL:", ns::string("<title>Packages</title><p>x</p>"), id{nullptr});
    EXPECT_EQ(steps(), (std::vector<std::string>{"webView:didStartProvisionalLoadForFrame:", "webView:didCommitLoadForFrame:",
                                                 "webView:didReceiveTitle:forFrame: Packages",
                                                 "webViewMainFrameDidFirstVisuallyNonEmptyLayoutInFrame:",
                                                 "webView:didFinishLoadForFrame:"}));
    // The provisional step's script went to the page that was replaced.
    EXPECT_EQ(sim::webPageOf(web)->scripts,
              (std::vector<std::string>{"webView:didCommitLoadForFrame:", "webView:didFinishLoadForFrame:"}));
    EXPECT_EQ(ns::utf8(send<id>(web, "stringByEvaluatingJavaScriptFromString:", ns::string("c()"))), "");
    EXPECT_EQ(sim::webPageOf(web)->scripts.back(), "c()");

    // The frame keeps its own evaluations, in order and across loads, each with
    // its gesture flag; the form without the flag forces a gesture.
    id frame = sim::mainFrameOf(web);
    send<id>(frame, "stringByEvaluatingJavaScriptFromString:", ns::string("d()"));
    EXPECT_EQ(sim::webPageOf(web)->scripts.back(), "d()");
    using E = sim::FrameEvaluation;
    EXPECT_EQ(*sim::frameEvaluationsOf(frame),
              (std::vector<E>{{"webView:didStartProvisionalLoadForFrame:", false},
                              {"webView:didCommitLoadForFrame:", false},
                              {"webView:didFinishLoadForFrame:", false},
                              {"d()", true}}));
    EXPECT_EQ(sim::frameEvaluationsOf(web), nullptr);
    EXPECT_EQ(sim::mainFrameOf(make("WKWebView")), nullptr);
}

TEST_F(WebHostTest, WithoutTheEngineAPageIsALabelledPlaceholderAndTheReasonIsGivenOnce) {
    render::web::useBrowser(root_ / "no-browser-here");
    id web = make("WKWebView");
    render::Node blank = render::readViewTree(web);
    EXPECT_FALSE(blank.text);  // nothing loaded: nothing to draw
    send<id>(web, "loadHTMLString:baseURL:", ns::string("<p>x</p>"), id{nullptr});
    for (int i = 0; i < 2; ++i) {
        render::Node node = render::readViewTree(web);
        EXPECT_FALSE(node.pixels);
        ASSERT_TRUE(node.text);
        EXPECT_NE(node.text->text.find("Web page (not drawn: Chromium is not installed"), std::string::npos);
    }
    std::vector<std::string> notices = render::web::takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("Chromium is not installed"), std::string::npos) << notices[0];
    render::web::useBrowser(std::nullopt);
}

// The placeholder stands for the page as it would look: light on a web view
// with a light or no ground, dark (with light writing) on a dark one.
TEST_F(WebHostTest, APlaceholderTakesTheDarknessOfItsWebViewsGround) {
    render::web::setDrawing(render::web::Drawing::Placeholder);
    using render::luminance;
    struct Case {
        id ground;
        bool dark;
    };
    for (const Case& c : {Case{nullptr, false}, Case{color::white(1, 1), false}, Case{color::white(0, 1), true},
                          Case{color::white(0, 0), false}}) {
        id web = make("WKWebView");
        send<void>(web, "setBackgroundColor:", c.ground);
        send<id>(web, "loadHTMLString:baseURL:", ns::string("<p>x</p>"), id{nullptr});
        render::Node node = render::readViewTree(web);
        ASSERT_TRUE(node.background && node.text);
        EXPECT_EQ(luminance(*node.background) < 0.5, c.dark);
        EXPECT_EQ(luminance(node.text->colour) > luminance(*node.background), c.dark);
    }
    render::web::setDrawing(render::web::Drawing::Browser);
}

}  // namespace

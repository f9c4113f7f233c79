/*
 * Tests the view-controller lifecycle of the simulated UIKit. It covers lazy view loading, window
 * root controllers, navigation push and pop, modal presentation and dismissal, alert actions,
 * navigation items, and freeing controllers and views with their owners. The fixture registers
 * RecordingController, whose lifecycle overrides log "<title>:<selector>", so each test can check
 * the exact order of callbacks across several controllers.
 */
#include "common/Block.h"
#include "sim/uikit/Alert.h"
#include "sim/uikit/ViewController.h"
#include "sim/uikit/Window.h"
#include "tests/uikit/UIKitFixture.h"

namespace {

using testing_support::UIKitFixture;
using Log = std::vector<std::string>;

// Controllers whose title names them in the log: "<title>:<selector>".
class ViewControllerTest : public UIKitFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first, so the process is entered before the class is registered in
        // its runtime.
        UIKitFixture::SetUp();
        sim::ClassBuilder<>(process_->runtime(), "RecordingController", "UIViewController")
            .method("viewDidLoad", &record)
            .method("viewWillAppear:", &recordFlag)
            .method("viewDidAppear:", &recordFlag)
            .method("viewWillDisappear:", &recordFlag)
            .method("viewDidDisappear:", &recordFlag)
            .method("viewDidLayoutSubviews", &record)
            .method("willMoveToParentViewController:", &recordWith)
            .method("didMoveToParentViewController:", &recordWith);
    }

    static void record(id self, SEL cmd) {
        // The title set by controller() names the controller in each entry.
        log().push_back(ns::utf8(send<id>(self, sel("title"))) + ":" + sel_getName(cmd));
    }
    static void recordFlag(id self, SEL cmd, bool) { record(self, cmd); }
    static void recordWith(id self, SEL cmd, id) { record(self, cmd); }

    static id controller(const char* title) {
        id c = host::make("RecordingController");
        send<void>(c, sel("setTitle:"), ns::string(title));
        return c;
    }
    static id navigation(id root) {
        id nav = send<id>(host::lookUpClass("UINavigationController"), sel("alloc"));
        // initWithRootViewController: returns an owned object, and autorelease ties it to the
        // pool.
        return host::autorelease(send<id>(nav, sel("initWithRootViewController:"), root));
    }
};

std::vector<id> stack(id nav) { return ns::items(send<id>(nav, sel("viewControllers"))); }

TEST_F(ViewControllerTest, ViewLoadsOnceOnFirstRequest) {
    id c = controller("a");
    EXPECT_FALSE(send<bool>(c, sel("isViewLoaded")));
    id v = send<id>(c, sel("view"));
    // A second request returns the same view, and viewDidLoad is logged only once.
    EXPECT_EQ(send<id>(c, sel("view")), v);
    EXPECT_EQ(log(), Log{"a:viewDidLoad"});
    EXPECT_EQ(send<CGRect>(v, sel("frame")), CGRectMake(0, 0, 375, 667));
    // The controller comes right after its view in the responder chain.
    EXPECT_EQ(send<id>(v, sel("nextResponder")), c);

    // The controller hears about layout passes of its view.
    log().clear();
    send<void>(v, sel("layoutIfNeeded"));
    EXPECT_EQ(log(), Log{"a:viewDidLayoutSubviews"});
}

TEST_F(ViewControllerTest, WindowShowsItsRootControllerWhenVisible) {
    id window = host::make("UIWindow");
    id root = controller("root");
    send<void>(window, sel("setRootViewController:"), root);
    EXPECT_EQ(log(), Log{"root:viewDidLoad"});  // the window is still hidden
    EXPECT_EQ(send<id>(send<id>(root, sel("view")), sel("window")), window);

    log().clear();
    // Appearance callbacks come only once the window becomes visible.
    send<void>(window, sel("makeKeyAndVisible"));
    EXPECT_EQ(log(), (Log{"root:viewWillAppear:", "root:viewDidAppear:"}));
    EXPECT_EQ(sim::keyWindow(), window);

    log().clear();
    // Replacing the root of a visible window makes the old root fully disappear before the new one
    // loads and appears.
    send<void>(window, sel("setRootViewController:"), controller("next"));
    EXPECT_EQ(log(), (Log{"root:viewWillDisappear:", "root:viewDidDisappear:", "next:viewDidLoad",
                          "next:viewWillAppear:", "next:viewDidAppear:"}));
}

TEST_F(ViewControllerTest, NavigationPushAndPopDriveTheLifecycle) {
    id window = host::make("UIWindow");
    id root = controller("root");
    id nav = navigation(root);
    // Making the navigation controller adopts root as a child, so only the parent-move callbacks
    // fire and nothing loads yet.
    EXPECT_EQ(log(), (Log{"root:willMoveToParentViewController:", "root:didMoveToParentViewController:"}));
    send<void>(window, sel("setRootViewController:"), nav);
    send<void>(window, sel("makeKeyAndVisible"));
    EXPECT_EQ(send<id>(root, sel("navigationController")), nav);
    EXPECT_EQ(send<id>(send<id>(root, sel("view")), sel("window")), window);

    log().clear();
    id second = controller("second");
    send<void>(nav, sel("pushViewController:animated:"), second, true);
    // In a push, the incoming controller's willMove comes first and its didMove comes last. The
    // outgoing will-disappear comes before the incoming load. The outgoing did-disappear falls
    // between the incoming will-appear and did-appear.
    EXPECT_EQ(log(), (Log{"second:willMoveToParentViewController:", "root:viewWillDisappear:", "second:viewDidLoad",
                          "second:viewWillAppear:", "root:viewDidDisappear:", "second:viewDidAppear:",
                          "second:didMoveToParentViewController:"}));
    EXPECT_EQ(stack(nav), (std::vector<id>{root, second}));
    EXPECT_EQ(send<id>(nav, sel("topViewController")), second);
    EXPECT_EQ(send<id>(second, sel("parentViewController")), nav);
    // The covered root's view is taken out of the hierarchy.
    EXPECT_EQ(send<id>(send<id>(root, sel("view")), sel("superview")), nullptr);

    log().clear();
    id popped = send<id>(nav, sel("popViewControllerAnimated:"), true);
    EXPECT_EQ(popped, second);
    // Pop mirrors push: the outgoing controller's willMove comes first and its didMove last, and
    // appearance callbacks interleave between them.
    EXPECT_EQ(log(), (Log{"second:willMoveToParentViewController:", "second:viewWillDisappear:",
                          "root:viewWillAppear:", "second:viewDidDisappear:", "root:viewDidAppear:",
                          "second:didMoveToParentViewController:"}));
    EXPECT_EQ(stack(nav), std::vector<id>{root});
    EXPECT_EQ(send<id>(second, sel("parentViewController")), nullptr);
    EXPECT_EQ(send<id>(second, sel("navigationController")), nullptr);

    log().clear();
    EXPECT_EQ(send<id>(nav, sel("popViewControllerAnimated:"), true), nullptr);  // the root stays
    EXPECT_TRUE(log().empty());
}

TEST_F(ViewControllerTest, PushingOffScreenOnlyChangesTheStack) {
    id root = controller("root");
    id nav = navigation(root);
    log().clear();
    // The navigation view is never loaded and there is no window, so pushes send only the
    // parent-move callbacks.
    send<void>(nav, sel("pushViewController:animated:"), controller("second"), false);
    send<void>(nav, sel("pushViewController:animated:"), controller("third"), false);
    EXPECT_EQ(log(), (Log{"second:willMoveToParentViewController:", "second:didMoveToParentViewController:",
                          "third:willMoveToParentViewController:", "third:didMoveToParentViewController:"}));
    id popped = send<id>(nav, sel("popToRootViewControllerAnimated:"), false);
    // popToRoot returns the two controllers it removed.
    EXPECT_EQ(ns::count(popped), 2u);
    EXPECT_EQ(stack(nav), std::vector<id>{root});
    // Loading the navigation view shows the top controller under the bar.
    id view = send<id>(nav, sel("view"));
    // The root's view comes first, with the bar above it.
    EXPECT_EQ(ns::items(send<id>(view, sel("subviews"))),
              (std::vector<id>{send<id>(root, sel("view")), send<id>(nav, sel("navigationBar"))}));
}

// A child presents through the root of its containment chain; dismissing
// from either side takes the presented controller (and what it presents) down.
TEST_F(ViewControllerTest, PresentationGoesThroughTheContainmentRoot) {
    id window = host::make("UIWindow");
    id root = controller("root");
    id nav = navigation(root);
    send<void>(window, sel("setRootViewController:"), nav);
    send<void>(window, sel("makeKeyAndVisible"));
    id modal = controller("modal");
    log().clear();
    // The request goes to root, but the presenter is nav, the root of root's containment chain.
    // The completion runs after viewDidAppear.
    send<void>(root, sel("presentViewController:animated:completion:"), modal, true,
               host::makeBlock([] { log().push_back("presented"); }));
    EXPECT_EQ(log(), (Log{"modal:viewDidLoad", "modal:viewWillAppear:", "modal:viewDidAppear:", "presented"}));
    EXPECT_EQ(send<id>(modal, sel("presentingViewController")), nav);
    EXPECT_EQ(send<id>(root, sel("presentedViewController")), modal);
    EXPECT_EQ(send<id>(send<id>(modal, sel("view")), sel("window")), window);

    // One presentation at a time: a second is refused and its completion never runs.
    log().clear();
    send<void>(nav, sel("presentViewController:animated:completion:"), controller("other"), true,
               host::makeBlock([] { log().push_back("other presented"); }));
    EXPECT_TRUE(log().empty());

    // Sent to a presented controller that presents nothing, dismiss asks its presenter.
    id inner = controller("inner");
    send<void>(modal, sel("presentViewController:animated:completion:"), inner, false, static_cast<id>(nullptr));
    log().clear();
    // inner presents nothing, so dismissing it goes to its presenter, modal, which removes inner.
    send<void>(inner, sel("dismissViewControllerAnimated:completion:"), false, static_cast<id>(nullptr));
    EXPECT_EQ(log(), (Log{"inner:viewWillDisappear:", "inner:viewDidDisappear:"}));
    EXPECT_EQ(send<id>(modal, sel("presentedViewController")), nullptr);

    // Sent to a presenter, it takes down everything presented above it.
    send<void>(modal, sel("presentViewController:animated:completion:"), inner, false, static_cast<id>(nullptr));
    log().clear();
    // Dismissing from root, which is below modal, takes down inner first, then modal, then runs
    // the completion.
    send<void>(root, sel("dismissViewControllerAnimated:completion:"), true,
               host::makeBlock([] { log().push_back("dismissed"); }));
    EXPECT_EQ(log(), (Log{"inner:viewWillDisappear:", "inner:viewDidDisappear:", "modal:viewWillDisappear:",
                          "modal:viewDidDisappear:", "dismissed"}));
    EXPECT_EQ(send<id>(nav, sel("presentedViewController")), nullptr);
    EXPECT_EQ(send<id>(modal, sel("presentingViewController")), nullptr);
    // The dismissed modal's view is removed from the hierarchy.
    EXPECT_EQ(send<id>(send<id>(modal, sel("view")), sel("superview")), nullptr);
}

TEST_F(ViewControllerTest, AlertButtonDismissesThenRunsItsHandler) {
    id window = host::make("UIWindow");
    id root = controller("root");
    send<void>(window, sel("setRootViewController:"), root);
    send<void>(window, sel("makeKeyAndVisible"));
    id alert = send<id>(host::lookUpClass("UIAlertController"), sel("alertControllerWithTitle:message:preferredStyle:"),
                        ns::string("Title"), ns::string("Message"), static_cast<long>(sim::kAlertStyleAlert));
    // A nil configuration handler still adds a field.
    send<void>(alert, sel("addTextFieldWithConfigurationHandler:"), static_cast<id>(nullptr));
    id field = ns::items(send<id>(alert, sel("textFields"))).at(0);
    // Each handler captures root and field so that, when it runs, it logs the field's text and
    // whether anything is still presented.
    auto button = [&](const char* title, long style) {
        id action = send<id>(host::lookUpClass("UIAlertAction"), sel("actionWithTitle:style:handler:"),
                             ns::string(title), style, host::makeBlock([root, field, title] {
                                 log().push_back(std::string(title) + " with \"" +
                                                 ns::utf8(send<id>(field, sel("text"))) + "\", presented " +
                                                 (send<id>(root, sel("presentedViewController")) ? "yes" : "no"));
                             }));
        send<void>(alert, sel("addAction:"), action);
        return action;
    };
    button("Cancel", sim::kAlertActionCancel);
    send<void>(button("Disabled", sim::kAlertActionDefault), sel("setEnabled:"), false);
    button("Go", sim::kAlertActionDefault);
    send<void>(root, sel("presentViewController:animated:completion:"), alert, true, static_cast<id>(nullptr));

    EXPECT_TRUE(sim::typeIntoAlert(alert, "typed"));
    // Pressing a disabled button, or one that does not exist, returns false.
    EXPECT_FALSE(sim::pressAlertButton(alert, "Disabled"));
    EXPECT_FALSE(sim::pressAlertButton(alert, "Missing"));
    log().clear();
    EXPECT_TRUE(sim::pressAlertButton(alert, "Go"));
    // "presented no" shows the alert was dismissed before the handler ran.
    EXPECT_EQ(log(), Log{"Go with \"typed\", presented no"});

    // Action sheets take no text fields.
    id sheet = send<id>(host::lookUpClass("UIAlertController"), sel("alertControllerWithTitle:message:preferredStyle:"),
                        ns::string("Sheet"), static_cast<id>(nullptr), static_cast<long>(sim::kAlertStyleActionSheet));
    send<void>(sheet, sel("addTextFieldWithConfigurationHandler:"), static_cast<id>(nullptr));
    // The sheet ignored the request for a text field.
    EXPECT_EQ(ns::count(send<id>(sheet, sel("textFields"))), 0u);
    EXPECT_FALSE(sim::typeIntoAlert(sheet, "typed"));
}

TEST_F(ViewControllerTest, NavigationItemIsMadeOnceAndKeepsTheBackButtonFlag) {
    id c = controller("c");
    id item = send<id>(c, sel("navigationItem"));
    EXPECT_EQ(send<id>(c, sel("navigationItem")), item);
    EXPECT_FALSE(send<bool>(item, sel("hidesBackButton")));
    // The flag holds whether or not the change is animated.
    send<void>(item, sel("setHidesBackButton:animated:"), true, true);
    EXPECT_TRUE(send<bool>(item, sel("hidesBackButton")));
}

TEST_F(ViewControllerTest, ControllersAndViewsAreFreedWithTheirOwners) {
    // Live objects in the process before the test; once everything is dropped and the pool
    // drained, the count must return here.
    std::size_t before = process_->liveObjects();
    {
        sim::Strong window = host::make("UIWindow");
        id nav = navigation(controller("root"));
        send<void>(window.get(), sel("setRootViewController:"), nav);
        send<void>(window.get(), sel("makeKeyAndVisible"));
        send<void>(nav, sel("pushViewController:animated:"), controller("second"), false);
        send<id>(nav, sel("popViewControllerAnimated:"), false);
        // Drained while the window is still held, so only objects no longer owned are freed.
        process_->drainPool();
    }
    // After the window's strong reference ends, this drain must free everything the test made.
    process_->drainPool();
    EXPECT_EQ(process_->liveObjects(), before);
}

}  // namespace

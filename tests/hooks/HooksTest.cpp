/*
 * Tests hooking in the simulated runtime. A `hooks::Group` installs replacement functions on named
 * classes, and each replacement reaches the implementation it displaced through `hooks::previous`,
 * keyed on the replacement's own address. `SetUp` launches a process and builds a small hierarchy:
 * Base owns `layoutSubviews`, `count` and the class method `classValue`; Child and Sibling sit
 * under Base, and GrandChild under Child. The shared `calls` vector records the order in which
 * implementations run. Later tests cover added methods that are refused once present, generated
 * properties, and notification listeners.
 */
#include "common/ChangeListener.h"
#include "common/Foundation.h"
#include "common/Hooks.h"
#include "common/Host.h"
#include "sim/runtime/ClassBuilder.h"
#include "tests/support/DeviceFixture.h"

#include <string>
#include <vector>

namespace {

// Cleared in `SetUp`, so each test starts empty; every implementation pushes its name on entry, so
// the expected vectors read from the outermost hook inward.
std::vector<std::string> calls;

void baseLayout(id, SEL) { calls.push_back("base"); }
void childLayout(id self, SEL cmd) {
    calls.push_back("child");
    // When Child only inherits the method, `previous` resolves to Base's implementation, so one
    // call records "child" then "base".
    hooks::previous<&childLayout>(self, cmd);
}
void outerLayout(id self, SEL cmd) {
    calls.push_back("outer");
    hooks::previous<&outerLayout>(self, cmd);
}
long baseCount(id, SEL) { return 7; }
// Base's 7 times 10 gives the 70 the tests expect.
long hookedCount(id self, SEL cmd) { return hooks::previous<&hookedCount>(self, cmd) * 10; }
long classValue(id, SEL) { return 1; }
// Base's 1 plus 1 gives the 2 expected for Child.
long hookedClassValue(id self, SEL cmd) { return hooks::previous<&hookedClassValue>(self, cmd) + 1; }
void firstAdded(id, SEL, id) { calls.push_back("first"); }
void secondAdded(id, SEL, id) { calls.push_back("second"); }
void onEnable(id, SEL, id) { calls.push_back("enable"); }
void onDisable(id, SEL, id) { calls.push_back("disable"); }
void onEnableBare(id, SEL) { calls.push_back("enable bare"); }
// One function is installed on two classes, so `previous` has to find the implementation displaced
// on whichever class the call came through; both displaced Base's 7, giving 107.
long sharedReplacement(id self, SEL cmd) { return hooks::previous<&sharedReplacement>(self, cmd) + 100; }

class HooksTest : public testing_support::DeviceFixture {
protected:
    void SetUp() override {
        calls.clear();
        // The scope is kept for the whole test and reset only in `TearDown`.
        process_ = &launch(sim::identities::springBoard());
        scope_ = std::make_unique<Process::Scope>(*process_);
        auto& rt = process_->runtime();
        // Only Base gets real implementations; the three subclasses declare none, so any method a
        // test finds on them was put there by a hook or an addition.
        sim::ClassBuilder<>(rt, "Base", "NSObject")
            .method("layoutSubviews", &baseLayout)
            .method("count", &baseCount)
            .classMethod("classValue", &classValue);
        sim::ClassBuilder<>(rt, "Child", "Base");
        sim::ClassBuilder<>(rt, "Sibling", "Base");
        sim::ClassBuilder<>(rt, "GrandChild", "Child");
    }
    void TearDown() override {
        // The pool is drained before the scope goes, so objects made with `host::make` are
        // released while the process is still in scope.
        process_->drainPool();
        scope_.reset();
    }

    Process* process_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
};

TEST_F(HooksTest, HookingAnInheritedMethodOverridesThatClassOnly) {
    hooks::Group g;
    // Hooking a method Child only inherits adds an own method to Child, carrying Base's encoding
    // "v@:" (void return, receiver, selector); Base itself is left alone.
    g.hook<&childLayout>("Child", "layoutSubviews");
    EXPECT_EQ(g.hooksInstalled(), 1);
    Class child = host::lookUpClass("Child");
    ASSERT_EQ(host::ownMethods(child).size(), 1u);
    EXPECT_STREQ(host::methodTypeEncoding(host::ownMethods(child)[0]), "v@:");

    send<void>(host::make("Child"), sel("layoutSubviews"));
    EXPECT_EQ(calls, (std::vector<std::string>{"child", "base"}));
    calls.clear();
    // Sibling and Base never see Child's hook.
    send<void>(host::make("Sibling"), sel("layoutSubviews"));
    send<void>(host::make("Base"), sel("layoutSubviews"));
    EXPECT_EQ(calls, (std::vector<std::string>{"base", "base"}));
    calls.clear();
    // GrandChild inherits the method that was added to Child, so it runs the hook too.
    send<void>(host::make("GrandChild"), sel("layoutSubviews"));
    EXPECT_EQ(calls, (std::vector<std::string>{"child", "base"}));
}

TEST_F(HooksTest, ASecondHookWrapsTheFirst) {
    // The groups are temporaries, yet their hooks stay after them. The second hook displaces the
    // first, so outer calls child, which calls base.
    hooks::Group().hook<&childLayout>("Child", "layoutSubviews");
    hooks::Group().hook<&outerLayout>("Child", "layoutSubviews");
    send<void>(host::make("Child"), sel("layoutSubviews"));
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "child", "base"}));
}

TEST_F(HooksTest, ReplacingAnOwnMethodKeepsThePreviousImplementation) {
    // Base owns `count`, so it is replaced in place, and Child, which inherits it, also gets 70.
    hooks::Group().hook<&hookedCount>("Base", "count");
    EXPECT_EQ(send<long>(host::make("Base"), sel("count")), 70);
    EXPECT_EQ(send<long>(host::make("Child"), sel("count")), 70);
}

TEST_F(HooksTest, OneReplacementServesUnrelatedClasses) {
    hooks::Group().hook<&sharedReplacement>("Child", "count").hook<&sharedReplacement>("Sibling", "count");
    EXPECT_EQ(send<long>(host::make("Sibling"), sel("count")), 107);
    EXPECT_EQ(send<long>(host::make("GrandChild"), sel("count")), 107);
    EXPECT_EQ(send<long>(host::make("Base"), sel("count")), 7);
}

TEST_F(HooksTest, ClassMethodsAreHookedThroughTheMetaclass) {
    // Class methods are hooked on the metaclass. Child answers 1 + 1 = 2, while Base keeps its 1.
    hooks::Group().hookClassMethod<&hookedClassValue>("Child", "classValue");
    EXPECT_EQ(send<long>(host::lookUpClass("Child"), sel("classValue")), 2);
    EXPECT_EQ(send<long>(host::lookUpClass("Base"), sel("classValue")), 1);
}

TEST_F(HooksTest, RunTimeClassesAreHookedBeforeRegistration) {
    Class made = host::createSubclass(host::lookUpClass("Base"), "MadeAtRunTime");
    // The class is hooked through its `Class` value, after creation but before `registerClass`.
    hooks::Group().hook<&hookedCount>(made, "count");
    host::registerClass(made);
    EXPECT_EQ(send<long>(host::make("MadeAtRunTime"), sel("count")), 70);
    EXPECT_EQ(send<long>(host::make("Base"), sel("count")), 7);
}

TEST_F(HooksTest, MissingClassesAndSelectorsAreSkipped) {
    hooks::Group g;
    // Both hooks fail without an error and the chain goes on, so the count stays 0.
    g.hook<&childLayout>("NoSuchClass", "layoutSubviews").hook<&childLayout>("Child", "noSuchSelector");
    EXPECT_EQ(g.hooksInstalled(), 0);
}

TEST_F(HooksTest, ASecondAdditionIsRefusedAndTheFirstStays) {
    hooks::Group first, second;
    // `add` puts in a selector that no class in the hierarchy has. The second group finds the
    // first group's method already there and adds nothing.
    first.add<&firstAdded>("Base", "enableNotification:");
    second.add<&secondAdded>("Base", "enableNotification:");
    EXPECT_EQ(first.methodsAdded(), 1);
    EXPECT_EQ(second.methodsAdded(), 0);
    // Child inherits the method the first group added to Base; the notification argument is passed
    // as nil.
    send<void>(host::make("Child"), sel("enableNotification:"), static_cast<id>(nullptr));
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(HooksTest, GeneratedPropertiesAreInheritedAndPrivateToTheirClass) {
    // The first name list becomes BOOL properties ("B") and the second object properties ("@").
    // The setter name is "set", the capitalised name and a colon: "hasChangeListener" gives
    // "setHasChangeListener:".
    hooks::Group().properties("Base", {"hasChangeListener"}, {"correctBackgroundColor"});
    hooks::Group().properties("Child", {"hasChangeListener"});
    Class base = host::lookUpClass("Base");
    EXPECT_STREQ(host::methodTypeEncoding(host::methodLookup(base, sel("hasChangeListener"))), "B@:");
    EXPECT_STREQ(host::methodTypeEncoding(host::methodLookup(base, sel("setHasChangeListener:"))), "v@:B");
    EXPECT_STREQ(host::methodTypeEncoding(host::methodLookup(base, sel("correctBackgroundColor"))), "@@:");
    EXPECT_STREQ(host::methodTypeEncoding(host::methodLookup(base, sel("setCorrectBackgroundColor:"))), "v@:@");

    id sibling = host::make("Sibling");
    // An object that never set them reads false and nil.
    EXPECT_FALSE(send<bool>(sibling, sel("hasChangeListener")));
    EXPECT_EQ(send<id>(sibling, sel("correctBackgroundColor")), nullptr);
    send<void>(sibling, sel("setHasChangeListener:"), true);
    EXPECT_TRUE(send<bool>(sibling, sel("hasChangeListener")));

    sim::Strong child = host::make("Child");
    id text = ns::string("kept");
    // The test holds its own retain across the drain, so `text` is still alive for the comparison;
    // after its release, only the property keeps it.
    host::retain(text);
    send<void>(child.get(), sel("setCorrectBackgroundColor:"), text);
    process_->drainPool();
    EXPECT_EQ(send<id>(child.get(), sel("correctBackgroundColor")), text);  // retained by the object
    host::release(text);
    // Child's own property uses its own key, Base's implementation another.
    send<void>(child.get(), sel("setHasChangeListener:"), true);
    // Base's getter, called on child, reads Base's key, which child never set, so it stays false
    // although Child's setter was just called.
    EXPECT_FALSE(hooks::callAs<bool>(base, child.get(), sel("hasChangeListener")));
}

TEST_F(HooksTest, ListenersRegisterOnceAndDeadObjectsAreNeverCalled) {
    hooks::Group()
        .boolProperty("Base", "hasChangeListener")
        .add<&onEnable>("Base", "enableNotification:")
        .add<&onDisable>("Base", "disableNotification:");
    id live = host::make("Child");
    // `live` is registered twice, yet `calls` shows one enable and one disable.
    listener::registerNotificationListener(live);
    listener::registerNotificationListener(live);
    // `new` returns an object the caller owns, unlike `host::make`, so the release below leaves
    // `doomed` registered but no longer alive when the notifications are posted.
    id doomed = send<id>(host::lookUpClass("Child"), sel("new"));
    listener::registerNotificationListener(doomed);
    host::release(doomed);

    host::localPost(listener::kEnableNotification);
    host::localPost(listener::kDisableNotification);
    EXPECT_EQ(calls, (std::vector<std::string>{"enable", "disable"}));
}

TEST_F(HooksTest, ArgumentlessListenersAreCalledWithoutTheNotification) {
    hooks::Group()
        .boolProperty("Base", "hasChangeListener")
        .add<&onEnableBare>("Base", "enableNotification");
    listener::registerArgumentlessNotificationListener(host::make("Sibling"));
    host::localPost(listener::kEnableNotification);
    EXPECT_EQ(calls, (std::vector<std::string>{"enable bare"}));
}

}  // namespace

/*
 * Exercises the simulated object runtime from inside a launched app process: method lookup and its
 * caches, metaclasses, classes made at run time, messages to nil, instance variables by name,
 * associated and generated-property storage, weak references, the autorelease pool, process
 * teardown and fatal send checks. The fixture launches a process, makes it current through a
 * Process::Scope and builds Box, SubBox and Tracked before each test, so every test runs inside
 * that process. Tracked's dealloc bumps the shared `deallocs` counter, which lets tests see
 * exactly when an object is freed.
 */
#include "common/Foundation.h"
#include "common/Host.h"
#include "sim/runtime/ClassBuilder.h"
#include "tests/support/DeviceFixture.h"

namespace {

using testing_support::DeviceFixture;

// Instance layout for Box: `content` and `count` back both the generated properties and the
// `_content` and `_count` instance variables.
struct Box : Object {
    sim::Strong content;
    long count = 0;
};

// Never reset by the fixture, so each test that reads it sets it to zero first.
int deallocs = 0;

// Three implementations that answer 1, 2 and 3, so a send's result shows which one ran.
long base(id, SEL) { return 1; }
long derived(id, SEL) { return 2; }
long replacement(id, SEL) { return 3; }
// Tracked's dealloc counts the death and then frees the object itself through destroyObject.
void countDealloc(id self, SEL) {
    ++deallocs;
    sim::destroyObject(self);
}

class RuntimeTest : public DeviceFixture {
protected:
    void SetUp() override {
        process_ = &launch(sim::identities::application("com.example.runtime", "Runtime"));
        scope_ = std::make_unique<Process::Scope>(*process_);
        auto& rt = process_->runtime();
        // `value` answers 1. `_label` has no backing member, yet a later test can still set it
        // through setIvar.
        sim::ClassBuilder<Box>(rt, "Box", "NSObject")
            .method("value", &base)
            .property<&Box::content>("content")
            .property<&Box::count>("count")
            .ivar<&Box::content>("_content")
            .ivar<&Box::count>("_count")
            .ivar("_label");
        // SubBox adds nothing of its own, so it inherits `value`, the properties and the ivars
        // from Box.
        sim::ClassBuilder<>(rt, "SubBox", "Box");
        sim::ClassBuilder<>(rt, "Tracked", "NSObject").method("dealloc", &countDealloc);
    }
    // Drains while the process scope is still current, so autoreleased objects are freed inside
    // their own process.
    void TearDown() override {
        process_->drainPool();
        scope_.reset();
    }

    Process* process_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
};

// The first send finds Box's implementation through SubBox. An addMethod that succeeds must flush
// it, and a second add for the same selector is refused. setImplementation hands back the old IMP
// and changes only Box's own method, not SubBox's override.
TEST_F(RuntimeTest, LookupWalksTheChainAndCachesAreInvalidated) {
    Class box = host::lookUpClass("Box"), sub = host::lookUpClass("SubBox");
    id obj = host::make("SubBox");
    EXPECT_EQ(send<long>(obj, sel("value")), 1);  // inherited, now cached in SubBox
    EXPECT_TRUE(host::addMethod(sub, sel("value"), reinterpret_cast<IMP>(&derived), "q@:"));
    EXPECT_EQ(send<long>(obj, sel("value")), 2);  // the addition flushed the cache
    EXPECT_FALSE(host::addMethod(sub, sel("value"), reinterpret_cast<IMP>(&replacement), "q@:"));
    EXPECT_EQ(send<long>(obj, sel("value")), 2);  // refused: the first method stays

    // Relies on `value` being Box's first own method; the check that the returned IMP is &base
    // confirms it.
    Method m = host::ownMethods(box).front();
    EXPECT_EQ(host::setImplementation(m, reinterpret_cast<IMP>(&replacement)), reinterpret_cast<IMP>(&base));
    EXPECT_EQ(send<long>(host::make("Box"), sel("value")), 3);
    EXPECT_EQ(send<long>(obj, sel("value")), 2);  // the override is untouched
}

// The metaclass chain mirrors the class chain, so a class method added to Box's metaclass also
// answers for SubBox. The root NSObject has no superclass.
TEST_F(RuntimeTest, ClassMethodsLiveOnTheMetaclass) {
    Class box = host::lookUpClass("Box");
    Class meta = host::metaclass(box);
    EXPECT_TRUE(host::isMetaclass(meta));
    EXPECT_EQ(host::superclass(meta), host::metaclass(host::lookUpClass("NSObject")));
    EXPECT_TRUE(host::addMethod(meta, sel("shared"), reinterpret_cast<IMP>(&derived), "q@:"));
    EXPECT_EQ(send<long>(box, sel("shared")), 2);
    EXPECT_EQ(send<long>(host::lookUpClass("SubBox"), sel("shared")), 2);
    EXPECT_EQ(host::superclass(host::lookUpClass("NSObject")), nullptr);
}

// A created class is not found by name until registerClass, so methods can be added to it before
// anything can look it up. A second create under a registered name gives nullptr.
TEST_F(RuntimeTest, CreatedClassesTakeMethodsBeforeRegistration) {
    Class made = host::createSubclass(host::lookUpClass("Box"), "MadeBox");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(host::lookUpClass("MadeBox"), nullptr);
    EXPECT_TRUE(host::addMethod(made, sel("value"), reinterpret_cast<IMP>(&derived), "q@:"));
    host::registerClass(made);
    EXPECT_EQ(host::lookUpClass("MadeBox"), made);
    EXPECT_EQ(send<long>(host::make("MadeBox"), sel("value")), 2);
    EXPECT_EQ(host::createSubclass(host::lookUpClass("Box"), "MadeBox"), nullptr);  // name taken
}

// A nil receiver yields zero for every return type, including the CGRect struct, and a void send
// to nil simply returns.
TEST_F(RuntimeTest, MessagesToNoneReturnZero) {
    EXPECT_EQ(send<long>(static_cast<id>(nullptr), sel("value")), 0);
    EXPECT_EQ(send<id>(static_cast<id>(nullptr), sel("content")), nullptr);
    EXPECT_EQ(send<CGRect>(static_cast<id>(nullptr), sel("frame")), CGRect{});
    send<void>(static_cast<id>(nullptr), sel("anything:"), 1.0);
}

TEST_F(RuntimeTest, InstanceVariablesByName) {
    id obj = host::make("SubBox");
    id text = ns::string("hello");
    send<void>(obj, sel("setContent:"), text);
    EXPECT_EQ(host::ivar(obj, "_content"), text);
    EXPECT_TRUE(host::setIvar(obj, "_label", text));
    EXPECT_EQ(host::ivar(obj, "_label"), text);
    EXPECT_EQ(host::ivar(obj, "_missing"), nullptr);
    EXPECT_FALSE(host::setIvar(obj, "_missing", text));
}

// Only "q" ivars may be added: a duplicate name, the "d" type and any add after registration are
// refused. A new variable starts at 0 and holds a full 64-bit value such as 1 << 40.
TEST_F(RuntimeTest, IntegerInstanceVariables) {
    id obj = host::make("SubBox");
    send<void>(obj, sel("setCount:"), 16L);
    EXPECT_EQ(host::integerIvar(obj, "_count"), 16);
    EXPECT_TRUE(host::setIntegerIvar(obj, "_count", -3));
    EXPECT_EQ(send<long>(obj, sel("count")), -3);
    // Objects and integers are not read through each other's door.
    EXPECT_EQ(host::integerIvar(obj, "_content"), std::nullopt);
    EXPECT_FALSE(host::setIvar(obj, "_count", ns::string("x")));
    EXPECT_EQ(host::integerIvar(obj, "_missing"), std::nullopt);

    // A class made at run time takes integer variables before registration only.
    Class made = host::createSubclass(host::lookUpClass("NSObject"), "MadeWithStyle");
    EXPECT_TRUE(host::addIvar(made, "_style", "q"));
    EXPECT_FALSE(host::addIvar(made, "_style", "q"));
    EXPECT_FALSE(host::addIvar(made, "_other", "d"));
    host::registerClass(made);
    EXPECT_FALSE(host::addIvar(made, "_late", "q"));
    id styled = host::make("MadeWithStyle");
    EXPECT_EQ(host::integerIvar(styled, "_style"), 0);
    EXPECT_TRUE(host::setIntegerIvar(styled, "_style", 1LL << 40));
    EXPECT_EQ(host::integerIvar(styled, "_style"), 1LL << 40);
}

// Retain keeps the Tracked alive after the caller's release and frees it along with its owner
// (deallocs 1). Assign leaves the retain count at 1 and leaves the value alive when the holder
// dies.
TEST_F(RuntimeTest, AssociatedValuesLiveExactlyAsLongAsTheirObject) {
    static char key;
    deallocs = 0;
    id owner = send<id>(host::lookUpClass("Box"), sel("new"));
    id retained = send<id>(host::lookUpClass("Tracked"), sel("new"));
    host::setAssociated(owner, &key, retained, Association::Retain);
    host::release(retained);
    EXPECT_EQ(deallocs, 0);
    EXPECT_EQ(host::associated(owner, &key), retained);
    host::release(owner);
    EXPECT_EQ(deallocs, 1);  // the retained value died with its owner

    id holder = send<id>(host::lookUpClass("Box"), sel("new"));
    id assigned = send<id>(host::lookUpClass("Tracked"), sel("new"));
    host::setAssociated(holder, &key, assigned, Association::Assign);
    EXPECT_EQ(host::retainCount(assigned), 1u);
    host::release(holder);
    EXPECT_EQ(deallocs, 1);  // assign does not own
    host::release(assigned);
    EXPECT_EQ(deallocs, 2);
}

// Generated-property slots: flags and values apart, values retained while
// held and released when replaced, cleared or their object dies; a value in a
// high slot leaves the lower ones empty.
TEST_F(RuntimeTest, GeneratedSlotsHoldFlagsAndRetainedValues) {
    deallocs = 0;
    id owner = send<id>(host::lookUpClass("Box"), sel("new"));
    EXPECT_FALSE(host::generatedFlag(owner, 3));
    EXPECT_EQ(host::generatedValue(owner, 3), nullptr);
    host::setGeneratedFlag(owner, 3, true);
    host::setGeneratedFlag(owner, 63, true);
    EXPECT_TRUE(host::generatedFlag(owner, 3));
    EXPECT_FALSE(host::generatedFlag(owner, 4));
    EXPECT_EQ(host::generatedValue(owner, 3), nullptr);  // flags and values do not mix
    host::setGeneratedFlag(owner, 3, false);
    EXPECT_FALSE(host::generatedFlag(owner, 3));
    EXPECT_TRUE(host::generatedFlag(owner, 63));

    id first = send<id>(host::lookUpClass("Tracked"), sel("new"));
    id second = send<id>(host::lookUpClass("Tracked"), sel("new"));
    host::setGeneratedValue(owner, 5, first);
    host::setGeneratedValue(owner, 0, second);
    // If this set retained a second time, releasing the owner would leave `first` alive, and
    // deallocs would end at 1 instead of 2.
    host::setGeneratedValue(owner, 5, first);  // the same again: no second retain
    host::release(first);
    host::release(second);
    EXPECT_EQ(deallocs, 0);
    EXPECT_EQ(host::generatedValue(owner, 5), first);
    EXPECT_EQ(host::generatedValue(owner, 0), second);
    EXPECT_EQ(host::generatedValue(owner, 2), nullptr);
    // Slot 40 lies past any value set, so the read returns nullptr rather than failing.
    EXPECT_EQ(host::generatedValue(owner, 40), nullptr);  // past the values held

    host::setGeneratedValue(owner, 0, nullptr);
    EXPECT_EQ(deallocs, 1);  // cleared: released
    EXPECT_EQ(host::generatedValue(owner, 0), nullptr);
    EXPECT_EQ(host::generatedValue(owner, 5), first);
    host::release(owner);
    EXPECT_EQ(deallocs, 2);  // the rest die with the owner

    id bare = send<id>(host::lookUpClass("Box"), sel("new"));
    // Clearing an empty slot or flag on a fresh object must leave both unset.
    host::setGeneratedValue(bare, 7, nullptr);  // clearing nothing makes nothing
    host::setGeneratedFlag(bare, 7, false);
    EXPECT_EQ(host::generatedValue(bare, 7), nullptr);
    host::release(bare);
}

TEST_F(RuntimeTest, WeakReferencesClearAtDeallocation) {
    id obj = send<id>(host::lookUpClass("Box"), sel("new"));
    sim::WeakRef weak(obj);
    sim::WeakRef copy = weak;
    EXPECT_EQ(weak.get(), obj);
    host::release(obj);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
}

// host::make hands back an autoreleased object: the live count rises by one, and the object dies
// only when the pool drains.
TEST_F(RuntimeTest, AutoreleasedObjectsDieWhenThePoolDrains) {
    deallocs = 0;
    std::size_t before = process_->liveObjects();
    host::make("Tracked");
    EXPECT_EQ(process_->liveObjects(), before + 1);
    process_->drainPool();
    EXPECT_EQ(deallocs, 1);
    EXPECT_EQ(process_->liveObjects(), before);
}

TEST_F(RuntimeTest, TeardownFreesObjectsThatReferToEachOther) {
    Process& other = launch(sim::identities::application("com.example.other", "Other"));
    {
        Process::Scope in(other);
        sim::ClassBuilder<Box>(other.runtime(), "Box", "NSObject").property<&Box::content>("content");
        // holder and its content end up pointing at each other through `content`. Terminating the
        // process must free both without a double release.
        sim::Strong holder = host::make("Box");
        // Made later, so freed first: the holder must not release it again.
        send<void>(holder.get(), sel("setContent:"), host::make("Box"));
        send<void>(send<id>(holder.get(), sel("content")), sel("setContent:"), holder.get());
    }
    device().terminate(other);
    EXPECT_FALSE(device().isRunning(&other));
}

// Box was registered only in the fixture's process. NSObject is present in a newly launched one
// too.
TEST_F(RuntimeTest, ProcessesHaveSeparateClassTables) {
    Process& other = launch(sim::identities::application("com.example.other", "Other"));
    Process::Scope in(other);
    EXPECT_EQ(host::lookUpClass("Box"), nullptr);
    EXPECT_NE(host::lookUpClass("NSObject"), nullptr);
}

// Sends remember implementations by class; classes of ended processes are
// freed and their memory reused by later ones, which must answer with their
// own methods, never with what a send remembered of the old class.
TEST_F(RuntimeTest, LaterProcessesNeverSeeImplementationsOfEndedOnes) {
    // In each of the 40 rounds a fresh process gets a Counter whose implementation alternates. If
    // a send remembered the previous round's class, the answer would come out as 1 where 2 is
    // expected, or the reverse.
    for (int round = 0; round < 40; ++round) {
        Process& p = launch(sim::identities::application("com.example.round", "Round"));
        {
            Process::Scope in(p);
            sim::ClassBuilder<Box>(p.runtime(), "Counter", "NSObject").method("value", round % 2 ? &derived : &base);
            id counter = host::make("Counter");
            EXPECT_EQ(send<long>(counter, sel("value")), round % 2 ? 2 : 1) << round;
        }
        device().terminate(p);
    }
}

using RuntimeDeathTest = RuntimeTest;

TEST_F(RuntimeDeathTest, MismatchedSignaturesStopLoudly) {
    // Threadsafe style re-runs the test binary for each death check, so the child does not inherit
    // a partly running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    id obj = host::make("Box");
#ifdef UMBRANE_CHECK_SENDS  // release builds leave the encoding check out
    // setCount: takes a long ("q"), but 1.5 is sent as a double.
    EXPECT_DEATH(send<void>(obj, sel("setCount:"), 1.5), "has type encoding \"v@:q\" but was sent as \"v@:d\"");
#endif
    // An unknown selector is fatal in every build, not just in checked ones.
    EXPECT_DEATH(send<void>(obj, sel("noSuchMethod")), "unrecognized selector");
}

}  // namespace

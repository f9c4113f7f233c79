/*
 * Tests the simulated notification centres. The Darwin and distributed buses carry a post across
 * processes, while the per-process local centre calls observer methods inside its own process.
 * Observers append "process:what" to the shared seen log, so each test checks who heard a post,
 * where, and in what order. The bus tests register each observer inside its own process. The
 * local-centre tests register Listener objects in one launched app, hold them themselves, and
 * release them at teardown.
 */
#include <string>
#include <vector>

#include "common/Host.h"
#include "common/Send.h"
#include "sim/runtime/ClassBuilder.h"
#include "tests/support/DeviceFixture.h"

namespace {

using testing_support::DeviceFixture;

// What observers saw, as "process:what".
std::vector<std::string> seen;

// Process::current() gives the process whose code is running, so each entry names the hearer, not
// the poster.
void record(const std::string& what) { seen.push_back(Process::current()->identity().name + ":" + what); }

// --- Darwin and distributed --------------------------------------------------

void heard(const char* name) {
    record(name);
    // The object made here tests that delivery leaves nothing behind in the receiving process, as
    // the live-object check in the first bus test expects.
    host::make("NSObject");  // autoreleased inside the observer's process
}

struct Bus {
    const char* name;
    void (*observe)(const char*, host::CenterCallback, host::Delivery);
    void (*post)(const char*);
    const char* other;  // the log prefix of the other bus, which must stay silent
};
const Bus buses[] = {
    {"darwin", host::darwinObserve, host::darwinPost, "distributed:"},
    {"distributed", host::distributedObserve, host::distributedPost, "darwin:"},
};

class BusTest : public DeviceFixture {
protected:
    // The log is global, so it is cleared before each test.
    void SetUp() override { seen.clear(); }
};

TEST_F(BusTest, PostsReachEveryObservingProcessInsideItself) {
    for (const Bus& bus : buses) {
        SCOPED_TRACE(bus.name);
        seen.clear();
        Process& springBoard = launch(sim::identities::springBoard());
        Process& app = launch(sim::identities::application("com.example.a", "App"));
        Process& quiet = launch(sim::identities::application("com.example.b", "Quiet"));
        // Two processes observe the posted name and a third observes another name, so only the
        // first two must hear the post, in registration order.
        springBoard.run([&] { bus.observe("com.example.ping", heard, host::Delivery::Immediate); });
        app.run([&] { bus.observe("com.example.ping", heard, host::Delivery::Immediate); });
        quiet.run([&] { bus.observe("com.example.other", heard, host::Delivery::Immediate); });
        std::size_t appObjects = app.liveObjects();

        // The poster observes a different name, so it does not appear in the log.
        quiet.run([&] { bus.post("com.example.ping"); });
        EXPECT_EQ(seen, (std::vector<std::string>{"SpringBoard:com.example.ping", "App:com.example.ping"}));
        EXPECT_EQ(app.liveObjects(), appObjects);  // each delivery is an event of its own
        EXPECT_EQ(device().postLog().back(), std::string(bus.name) + ":com.example.ping");

        // A process that ended hears nothing, and its successor only what it observes.
        device().terminate(app);
        seen.clear();
        springBoard.run([&] { bus.post("com.example.ping"); });
        EXPECT_EQ(seen, std::vector<std::string>{"SpringBoard:com.example.ping"});
        // The relaunched SpringBoard has registered nothing, so Quiet's post reaches no one.
        device().relaunch(springBoard);
        seen.clear();
        device().findByName("Quiet")->run([&] { bus.post("com.example.ping"); });
        EXPECT_TRUE(seen.empty());

        // Every process is ended so the next bus starts from fresh launches.
        for (Process* p : device().processes()) device().terminate(*p);
    }
}

TEST_F(BusTest, TheTwoBusesAreSeparate) {
    Process& app = launch(sim::identities::application("com.example.a", "App"));
    // The observer sits on the Darwin bus, so a distributed post of the same name goes unheard,
    // while a Darwin post is heard exactly once.
    app.run([] { host::darwinObserve("com.example.ping", heard); });
    app.run([] { host::distributedPost("com.example.ping"); });
    EXPECT_TRUE(seen.empty());
    app.run([] { host::darwinPost("com.example.ping"); });
    EXPECT_EQ(seen.size(), 1u);
}

// --- the local centre -----------------------------------------------------------

struct Listener : Object {
    std::string tag;
    std::function<void()> onCall;  // extra work done when notified
};

// Installed as changed: on Listener. It logs the tag, adds "+object" when a notification object
// came with the call, then runs any extra work.
void changed(id self, SEL, id notification) {
    auto* l = static_cast<Listener*>(self);
    record(l->tag + (notification ? "+object" : ""));
    if (l->onCall) l->onCall();
}

class LocalCenterTest : public DeviceFixture {
protected:
    void SetUp() override {
        seen.clear();
        app_ = &launch(sim::identities::application("com.example.local", "App"));
        scope_ = std::make_unique<Process::Scope>(*app_);
        // Listener is built as an NSObject subclass in the app's runtime. The Scope keeps the app
        // current for the whole test.
        sim::ClassBuilder<Listener>(app_->runtime(), "Listener", "NSObject").method("changed:", &changed);
    }
    void TearDown() override {
        // Listeners still held are released before the scope ends, while the app is still current.
        for (id o : owned_) host::release(o);
        scope_.reset();
    }

    // A listener held only by the test (+1), observing `name`.
    Listener* listen(const std::string& tag, const char* name = "com.harrowdel.umbrane.enablenotification") {
        auto* l = static_cast<Listener*>(send<id>(host::lookUpClass("Listener"), sel("new")));
        l->tag = tag;
        owned_.push_back(l);
        host::localObserve(l, sel("changed:"), name);
        return l;
    }
    // Drops the test's only reference, so the listener is destroyed while it is still registered.
    void kill(Listener* l) {
        std::erase(owned_, l);
        host::release(l);
    }

    Process* app_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
    std::vector<id> owned_;
};

TEST_F(LocalCenterTest, PostsAreSynchronousInRegistrationOrderAndByName) {
    listen("a");
    listen("b");
    listen("other", "com.harrowdel.umbrane.disablenotification");
    listen("c");
    // Delivery is synchronous: the log is complete once localPost returns, in registration order.
    // A name nobody observes reaches no one.
    host::localPost("com.harrowdel.umbrane.enablenotification");
    EXPECT_EQ(seen, (std::vector<std::string>{"App:a", "App:b", "App:c"}));
    seen.clear();
    host::localPost("com.harrowdel.umbrane.disablenotification");
    host::localPost("com.example.nobody");
    EXPECT_EQ(seen, std::vector<std::string>{"App:other"});
}

TEST_F(LocalCenterTest, DestroyedObserversAreNeverCalled) {
    std::vector<Listener*> listeners;
    for (int i = 0; i < 12; ++i) listeners.push_back(listen(std::to_string(i)));
    // Some die before the post, one dies during it at the hands of an earlier one.
    for (int i : {1, 2, 5, 7, 8, 11}) kill(listeners[i]);
    // Of the twelve, listeners 0, 3, 4, 6, 9 and 10 remain. Listener 3 destroys 6 before 6 is
    // reached, which leaves the five survivors.
    listeners[3]->onCall = [&] { kill(listeners[6]); };
    const std::vector<std::string> survivors{"App:0", "App:3", "App:4", "App:9", "App:10"};
    host::localPost("com.harrowdel.umbrane.enablenotification");
    EXPECT_EQ(seen, survivors);
    listeners[3]->onCall = nullptr;
    seen.clear();
    // This post must match the first. The late listener appears only after the survivors, and the
    // centre ends with 5 + 1 = 6 observers, so dead entries are not counted.
    host::localPost("com.harrowdel.umbrane.enablenotification");  // after the dead were swept
    listen("late");
    host::localPost("com.harrowdel.umbrane.enablenotification");
    std::vector<std::string> twice = survivors;
    twice.insert(twice.end(), survivors.begin(), survivors.end());
    twice.push_back("App:late");
    EXPECT_EQ(seen, twice);
    EXPECT_EQ(app_->localCenter().observerCount("com.harrowdel.umbrane.enablenotification"), 6u);
}

TEST_F(LocalCenterTest, ObserversAddedDuringAPostWaitForTheNext) {
    Listener* first = listen("first");
    listen("second");
    first->onCall = [&] {
        first->onCall = nullptr;
        for (int i = 0; i < 100; ++i) listen("new");  // enough to move the list in memory
    };
    // Listeners added while a post runs are not called by that post, so only first and second
    // appear.
    host::localPost("com.harrowdel.umbrane.enablenotification");
    EXPECT_EQ(seen, (std::vector<std::string>{"App:first", "App:second"}));
    seen.clear();
    host::localPost("com.harrowdel.umbrane.enablenotification");
    // The next post reaches first, second and the hundred new listeners: 102 calls.
    EXPECT_EQ(seen.size(), 102u);
}

void replaced(id self, SEL, id) { record(static_cast<Listener*>(self)->tag + " replaced"); }

TEST_F(LocalCenterTest, PostsFollowMethodsReplacedBetweenThem) {
    listen("a");
    host::localPost("com.harrowdel.umbrane.enablenotification");
    Method m = host::methodLookup(host::lookUpClass("Listener"), sel("changed:"));
    // The second post uses the new implementation, so the post does not keep the implementation it
    // found before.
    host::setImplementation(m, reinterpret_cast<IMP>(&replaced));
    host::localPost("com.harrowdel.umbrane.enablenotification");
    EXPECT_EQ(seen, (std::vector<std::string>{"App:a", "App:a replaced"}));
}

TEST_F(LocalCenterTest, EachProcessHasItsOwnCentre) {
    listen("here");
    Process& other = launch(sim::identities::application("com.example.other", "Other"));
    // A post in Other never reaches a listener registered in App.
    other.run([] { host::localPost("com.harrowdel.umbrane.enablenotification"); });
    EXPECT_TRUE(seen.empty());
}

}  // namespace

// A replacement that runs for an object none of whose classes carries it
// (a wrong call the previous-implementation lookup cannot answer) stops
// loudly in checked builds instead of borrowing another class's record.
#include "common/Hooks.h"
#include "common/Host.h"
#include "sim/runtime/ClassBuilder.h"
#include "tests/support/DeviceFixture.h"

namespace {

long baseCount(id, SEL) { return 7; }
long hookedCount(id self, SEL cmd) { return hooks::previous<&hookedCount>(self, cmd) * 10; }

class HookCheckTest : public testing_support::DeviceFixture {
protected:
    void SetUp() override {
        process_ = &launch(sim::identities::springBoard());
        scope_ = std::make_unique<Process::Scope>(*process_);
        sim::ClassBuilder<>(process_->runtime(), "Counted", "NSObject").method("count", &baseCount);
        sim::ClassBuilder<>(process_->runtime(), "Stranger", "NSObject").method("count", &baseCount);
        hooks::Group().hook<&hookedCount>("Counted", "count");
    }
    void TearDown() override { scope_.reset(); }

    Process* process_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
};

TEST_F(HookCheckTest, ARightCallFindsWhatTheReplacementDisplaced) {
    EXPECT_EQ(send<long>(host::make("Counted"), sel("count")), 70);
    EXPECT_EQ(send<long>(host::make("Stranger"), sel("count")), 7);
}

#ifdef UMBRANE_CHECK_SENDS
TEST_F(HookCheckTest, AReplacementCalledForAnotherClassStopsLoudly) {
    id stranger = host::make("Stranger");
    EXPECT_DEATH(hookedCount(stranger, sel("count")), "do not carry it");
}
#endif

}  // namespace

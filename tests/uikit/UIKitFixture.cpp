/*
 * Prepares each UIKit test. SetUp launches an application process, enters it, and registers
 * RecordingView, a UIView subclass whose lifecycle overrides append "<tag>:<selector>" to a
 * file-level log. TearDown drains the process's pool before leaving the process, so objects
 * autoreleased by view() and recorder() are freed while that process is still entered.
 */
#include "tests/uikit/UIKitFixture.h"

#include "sim/uikit/Support.h"

namespace testing_support {

namespace {

// Shared log, cleared in each SetUp; tests can add their own entries through log().
std::vector<std::string> entries;

void record(id self, SEL cmd) {
    entries.push_back(std::to_string(send<long>(self, sel("tag"))) + ":" + sel_getName(cmd));
}
// Same record, for messages that carry an argument, which is ignored.
void recordWith(id self, SEL cmd, id) { record(self, cmd); }
void recordLayout(id self, SEL cmd) {
    record(self, cmd);
    // Calls UIView's layoutSubviews after logging, so normal layout still happens.
    sim::superSend<void>("RecordingView", self, cmd);
}

}  // namespace

void UIKitFixture::SetUp() {
    process_ = &launch(sim::identities::application("com.example.uikit", "UIKitTests"));
    scope_ = std::make_unique<Process::Scope>(*process_);
    entries.clear();
    sim::ClassBuilder<>(process_->runtime(), "RecordingView", "UIView")
        .method("willMoveToSuperview:", &recordWith)
        .method("didMoveToSuperview", &record)
        .method("willMoveToWindow:", &recordWith)
        .method("didMoveToWindow", &record)
        .method("didAddSubview:", &recordWith)
        .method("willRemoveSubview:", &recordWith)
        .method("tintColorDidChange", &record)
        .method("layoutSubviews", &recordLayout);
}

void UIKitFixture::TearDown() {
    // Drained before the scope is reset, so autoreleased objects die inside their own process.
    process_->drainPool();
    scope_.reset();
}

id UIKitFixture::view(const char* cls, CGRect frame) {
    id made = send<id>(send<id>(host::lookUpClass(cls), sel("alloc")), sel("initWithFrame:"), frame);
    return host::autorelease(made);
}

id UIKitFixture::recorder(long tag, CGRect frame) {
    id v = view("RecordingView", frame);
    send<void>(v, sel("setTag:"), tag);
    return v;
}

std::vector<std::string>& UIKitFixture::log() { return entries; }

}  // namespace testing_support

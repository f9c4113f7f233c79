// An application process with UIKit, entered for the test's duration, and a
// view class that records the lifecycle messages it receives.
#pragma once

#include "common/Color.h"
#include "common/Foundation.h"
#include "tests/support/DeviceFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class UIKitFixture : public DeviceFixture {
public:
    // Messages recorded by `RecordingView` and by tests' own recorders.
    static std::vector<std::string>& log();

protected:
    void SetUp() override;
    void TearDown() override;

    // `[[cls alloc] initWithFrame:frame]`, autoreleased.
    static id view(const char* cls = "UIView", CGRect frame = {});
    // A `RecordingView` whose messages are logged as "<tag>:<selector>".
    static id recorder(long tag, CGRect frame = {});

    Process* process_ = nullptr;
    std::unique_ptr<Process::Scope> scope_;
};

}  // namespace testing_support

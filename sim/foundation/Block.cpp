#include "sim/foundation/Block.h"

#include "common/Block.h"
#include "sim/runtime/ProcessContext.h"

namespace sim {

namespace {

void invoke(id self, SEL) {
    // A copy keeps the callable alive even if running it releases the block.
    std::function<void()> work = static_cast<BlockObject*>(self)->work;
    if (work) work();
}

}  // namespace

void installBlocks(Runtime& rt) { ClassBuilder<BlockObject>(rt, "NSBlock", "NSObject").method("invoke", &invoke); }

}  // namespace sim

namespace host {

id makeBlock(std::function<void()> work) {
    sim::Runtime& rt = sim::currentContext().runtime();
    auto* block = static_cast<sim::BlockObject*>(rt.instantiate(rt.lookUp("NSBlock")));
    block->work = std::move(work);
    return autorelease(block);
}

void invokeBlock(id block) {
    static SEL invoke = sel("invoke");
    send<void>(block, invoke);
}

}  // namespace host

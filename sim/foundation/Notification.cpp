/*
 * Registers NSNotification with name and object properties, and builds a notification by making
 * one and setting only its name.
 */
#include "sim/foundation/Notification.h"

#include "common/Foundation.h"
#include "common/Send.h"
#include "sim/runtime/ClassBuilder.h"

namespace sim {

void installNotification(Runtime& rt) {
    ClassBuilder<>(rt, "NSNotification", "NSObject").objectProperty("name").objectProperty("object");
}

id makeNotification(const std::string& name) {
    id note = host::make("NSNotification");
    send<void>(note, "setName:", ns::string(name));
    return note;
}

}  // namespace sim

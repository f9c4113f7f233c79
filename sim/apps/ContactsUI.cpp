// ContactsUI: the contact card and the contact list's cells, shown by
// Contacts, Phone and Messages.
#include "sim/apps/StockApps.h"

#include "sim/uikit/PrivateClasses.h"

namespace sim::apps {

namespace {

const PrivateClass kContactsUIClasses[] = {
    {"CNContactViewController", "UIViewController"},
    {"CNContactContentViewController", "UIViewController", {}, {"displayHeaderOverflowView", "actionsWrapperView"}},
    {"CNContactHeaderView", "UIView"},
    {"CNContactHeaderDisplayView", "CNContactHeaderView"},
    {"CNContactHeaderEditView", "CNContactHeaderView"},
    {"CNContactListTableViewCell", "UITableViewCell"},
};

}  // namespace

void installContactsUI(Runtime& rt) { declare(rt, kContactsUIClasses); }

}  // namespace sim::apps

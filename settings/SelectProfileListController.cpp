// UMBSelectProfileListController and UMBSelectAppProfileListController: the
// built-in profiles of a kind, sorted, then the user's copies in the order
// they were made. Tapping a name records it as current and leaves the page.
#include "settings/Pages.h"

#include "common/Foundation.h"
#include "settings/PageClass.h"
#include "settings/PageKit.h"
#include "settings/ProfileStore.h"

namespace pages {

namespace {

struct Selection {
    const char* className;
    profiles::Kind kind;
};

const Selection kBlurSelection = {kSelectProfileListController, profiles::Kind::Blur};
const Selection kAppSelection = {kSelectAppProfileListController, profiles::Kind::App};

// The row holds its page unretained: the page owns the row.
id nameRow(id page, const std::string& name) {
    return pagekit::actionLinkRow(name.c_str(), [page, name] { send<void>(page, sel("setProfile:"), ns::string(name)); });
}

template <const Selection& S>
void Select_viewWillAppear(id self, SEL, bool animated) {
    superViewWillAppear(self, S.className, animated);
    send<void>(self, sel("configure"));
}

template <const Selection& S>
void Select_configure(id self, SEL) {
    pagekit::clearBlocks(self);
    std::optional<std::vector<std::string>> builtIn = profiles::builtInProfileNames(S.kind);
    if (!builtIn) return;
    id builtInBlock = pagekit::container({});
    for (const std::string& name : *builtIn) pagekit::addRow(builtInBlock, nameRow(self, name));
    pagekit::insertBlock(self, builtInBlock);
    id copiesBlock = pagekit::container({});
    for (const std::string& name : profiles::userProfileNames(S.kind)) pagekit::addRow(copiesBlock, nameRow(self, name));
    pagekit::insertBlock(self, copiesBlock);
    pagekit::repositionBlocks(self, false);
}

template <const Selection& S>
void Select_setProfile(id self, SEL, id name) {
    profiles::selectProfile(S.kind, ns::utf8(name));
    pagekit::pop(self);
}

template <const Selection& S>
void defineSelection() {
    definePage(S.className, {
                                method<&Select_viewWillAppear<S>>("viewWillAppear:"),
                                method<&Select_configure<S>>("configure"),
                                method<&Select_setProfile<S>>("setProfile:"),
                                method<&cachedSpecifiers>("specifiers"),
                            });
}

}  // namespace

void defineSelectionPages() {
    defineSelection<kBlurSelection>();
    defineSelection<kAppSelection>();
}

}  // namespace pages

#include "settings/Pages.h"

namespace pages {

// Pages that create other pages come after them, though only instances need
// the order: every class exists before the Settings application makes a page.
void registerPageClasses() {
    defineSelectionPages();
    defineEditorPages();
    definePatchesPages();
    defineRootPage();
}

}  // namespace pages

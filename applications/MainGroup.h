// The main file's two hook groups as tables: the main group, one row per class
// in the order of first registration, and the Messages group. A row names the
// class it themes and the install function, in the folder of its theming
// area, that adds the class's replacements; a class the process lacks is
// skipped by the hook machinery. Several consecutive rows may share one
// install function (the Music classes): it runs once.
#pragma once

#include "common/Hooks.h"

#include <span>

namespace umbraneapps {

struct GroupRow {
    const char* className;
    void (*install)(hooks::Group& group);
};

std::span<const GroupRow> mainGroupRows();
std::span<const GroupRow> messagesGroupRows();

// Runs the rows' install functions in order, each function once per run of
// rows that share it.
void installRows(std::span<const GroupRow> rows, hooks::Group& group);

// The main file's own rows (defined with the startup routine).
void installUIViewController(hooks::Group& group);
void installNSObject(hooks::Group& group);

}  // namespace umbraneapps

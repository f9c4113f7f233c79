// The main group's rows on tables and collections. One install function per
// row of the main group.
#pragma once

#include "common/Hooks.h"

namespace umbraneapps::tables {

void installUICollectionReusableView(hooks::Group& group);
void installUICollectionView(hooks::Group& group);
void installUITableViewCellSeparatorView(hooks::Group& group);
void installUITableView(hooks::Group& group);
void installUITableViewHeaderFooterViewBackground(hooks::Group& group);
void installUITableViewCellContentView(hooks::Group& group);
void installUITableViewCell(hooks::Group& group);
void installUITableViewCellSelectedBackground(hooks::Group& group);
void installUITableViewCellSeperatorView(hooks::Group& group);
void installUITableViewHeaderFooterView(hooks::Group& group);

}  // namespace umbraneapps::tables

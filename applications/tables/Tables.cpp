#include "applications/tables/Tables.h"

namespace umbraneapps::tables {

void installUICollectionReusableView(hooks::Group&) {}
void installUICollectionView(hooks::Group&) {}
void installUITableViewCellSeparatorView(hooks::Group&) {}
void installUITableView(hooks::Group&) {}
void installUITableViewHeaderFooterViewBackground(hooks::Group&) {}
void installUITableViewCellContentView(hooks::Group&) {}
void installUITableViewCell(hooks::Group&) {}
void installUITableViewCellSelectedBackground(hooks::Group&) {}
void installUITableViewCellSeperatorView(hooks::Group&) {}
void installUITableViewHeaderFooterView(hooks::Group&) {}

}  // namespace umbraneapps::tables

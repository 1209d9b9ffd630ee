#pragma once
// The writes of the recipe module that touch menus: a menu deleted with its
// assignments, a recipe assigned to a menu.

#include <QVariant>

namespace db {
class Database;
}

namespace basRezept {

// The menu's recipe assignments and the menu itself, in one transaction:
// either both go or neither. False (the error recorded) when nothing went.
bool DeleteMenu(const db::Database& database, const QVariant& menuId);

// Adds the recipe to the menu. Throws AppError: 3022 when the menu holds it
// already (nothing is written then).
void AssignRecipe(const db::Database& database, const QVariant& menuId, const QVariant& rezeptId);

} // namespace basRezept

#pragma once
// What the frame window's list bar holds: one group per module and one of
// tools, and for each item where it leads (a module form and its page, or a
// tool window). The dispatch reads this table and nothing else.

#include "services/kit/ModuleCatalogue.h"

#include <QList>
#include <QString>

#include <optional>

namespace frame {

enum class Tool { None, TableEditor, ExternalApps, TravellerData, Currency, LinkManager, Import, Today };

struct ListItem {
    QString groupKey;
    QString key;
    QString caption;
    QString picture;
    modules::Area area = modules::Area::Options;   // the module whose form it opens
    int page = -1;                                 // page of that form; -1 for tools
    Tool tool = Tool::None;
    QString thenPress;                             // a button of that page pressed once it is in front
};

struct ListGroup {
    QString caption;
    QString key;
    modules::Area area = modules::Area::Options;
};

// The groups in the order the list bar shows them.
const QList<ListGroup>& ListBarGroups();
// Every item, group by group, in display order.
const QList<ListItem>& ListBarItems();
// The item of exactly that key.
std::optional<ListItem> FindListItem(const QString& key);
// The module form of a group's items.
QString FormOfArea(modules::Area area);
// The key of a module's group; empty for a module without one (the Today page).
QString GroupKeyOfArea(modules::Area area);

} // namespace frame

#pragma once
// Small pictures drawn in code for the module bar, the toolbar and the
// selected module's background.

#include "services/kit/ModuleCatalogue.h"

#include <QPixmap>
#include <QString>

namespace Icons {

// Icon of an area (module bar, overview), size in pixels.
QPixmap ModuleIcon(modules::Area area, int size);
// Toolbar picture: a letter or symbol on a coloured tile.
QPixmap ToolIcon(const QString& symbol, const QColor& colour, int size);
// Background of the selected module-bar entry.
QPixmap SelectionPicture();

} // namespace Icons

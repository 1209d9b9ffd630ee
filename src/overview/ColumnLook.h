#pragma once
// Width, alignment and format of an overview column, from its width class,
// its caption and the type of the field it shows.

#include "platform/db/FieldTypes.h"

#include <QString>

namespace overview {

// Twips of a width-class code; any unknown code is 2000.
int WidthOfClass(const QString& code);

struct ColumnLook {
    int width = 0;              // twips
    bool rightAligned = false;  // otherwise the grid's default alignment
    QString numberFormat;       // "" keeps the grid's own display
};

// type 0 stands for a field the recordset lacks: no type-dependent settings.
// dateFormat is the stored date-format setting ("" when none is stored).
ColumnLook LookFor(const QString& caption, const QString& widthClass, int type, const QString& dateFormat);

} // namespace overview

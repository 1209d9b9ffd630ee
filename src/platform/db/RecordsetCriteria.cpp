// What a recordset's Filter, Sort and Find add to their texts: the German
// order of its text columns and the filter's bound values.
#include "platform/db/RecordsetImpl.h"

#include "platform/db/TextOrder.h"

#include <QHash>

namespace db::detail {

std::function<bool(const QString&)> TextColumns(RowStore& s)
{
    // Looked up only for the names a text uses: typing an expression column
    // reads its first rows.
    return [&s](const QString& name) {
        const int col = s.fieldIndex(name);
        return col >= 0 && SortsAsText(s.fieldType(col));
    };
}

std::function<QString(const QString&)> AddFilterValues(ParamValues& params, const ParamValues& values)
{
    const auto bound = [&params](const QString& name) {
        for (const auto& p : params) {
            if (p.first.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    QHash<QString, QString> renamed;
    for (const auto& [name, value] : values) {
        QString unique = name;
        for (int n = 2; bound(unique); ++n)
            unique = name + QLatin1Char('_') + QString::number(n);
        if (unique != name)
            renamed.insert(name.toLower(), unique);
        params.append({unique, value});
    }
    return [renamed](const QString& name) { return renamed.value(name.toLower(), name); };
}

} // namespace db::detail

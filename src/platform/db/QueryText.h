#pragma once
// Small text operations on stored query SQL: the leading parameter clause,
// parameter names used in the text, and [Name] written for :Name.

#include "platform/db/FieldTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db::detail {

struct ParamDecl {
    QString name;
    FieldType type = dbText;
};

// "A Long;B DateTime" (also "," between entries) to declarations, and back.
QList<ParamDecl> ParseDeclarations(const QString& text);
QString FormatDeclarations(const QList<ParamDecl>& decls);

// Splits "PARAMETERS a Long, [b c] DateTime; SELECT ..." into declarations
// and the statement after the clause; a text without the clause stays whole.
QList<ParamDecl> TakeParametersClause(QString& sql);

// Names of :Name parameters in the text (outside literals), first use first.
QStringList ParameterNames(const QString& sql);

// [Name] to :Name for each name in names (case-insensitive), outside literals.
QString BracketsToParameters(const QString& sql, const QStringList& names);

// "Betrag Currency;Tag DateTime" to column name -> type.
QList<ParamDecl> ParseColumnTypes(const QString& text);

} // namespace db::detail

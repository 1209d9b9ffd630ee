#include "platform/ErrorTrace.h"

#include <QDebug>

Q_LOGGING_CATEGORY(lcDb, "velunda.db")
Q_LOGGING_CATEGORY(lcUi, "velunda.ui")
Q_LOGGING_CATEGORY(lcServices, "velunda.services")
Q_LOGGING_CATEGORY(lcOverview, "velunda.overview")
Q_LOGGING_CATEGORY(lcLaunch, "velunda.launch")
Q_LOGGING_CATEGORY(lcApp, "velunda.app")

namespace errortrace {

namespace {

// "void basVelunda::DeleteShownRecords(db::Recordset&)" -> "basVelunda::DeleteShownRecords":
// the log line names the procedure, not its signature.
QString procedureName(const char* signature)
{
    QString name = QString::fromUtf8(signature);
    const qsizetype open = name.indexOf(QLatin1Char('('));
    if (open >= 0)
        name.truncate(open);
    const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
    if (blank >= 0)
        name.remove(0, blank + 1);
    return name.isEmpty() ? QStringLiteral("?") : name;
}

} // namespace

int Record(const QLoggingCategory& category, int number, const QString& text, QAnyStringView context,
           std::source_location where)
{
    lastNumber = number;
    lastText = text;
    QString place = procedureName(where.function_name());
    if (!context.isEmpty())
        place += QStringLiteral(" (%1)").arg(context.toString());
    QMessageLogger(where.file_name(), int(where.line()), where.function_name()).warning(category).noquote()
        << QStringLiteral("error %1 skipped in %2: %3").arg(QString::number(number), place, text);
    return number;
}

} // namespace errortrace

/*
 * Turns an error that a caller chose to skip into a stored record and one warning line. Record
 * writes the shared last-error pair first, then has procedureName shorten the compiler's signature
 * and logs under the category it was given. The place in the log is therefore the caller's, taken
 * from the source_location, not this function's.
 */
#include "platform/ErrorTrace.h"

#include <QDebug>

Q_LOGGING_CATEGORY(lcDb, "velunda.db")
Q_LOGGING_CATEGORY(lcUi, "velunda.ui")
Q_LOGGING_CATEGORY(lcServices, "velunda.services")
Q_LOGGING_CATEGORY(lcOverview, "velunda.overview")
Q_LOGGING_CATEGORY(lcLaunch, "velunda.launch")
Q_LOGGING_CATEGORY(lcApp, "velunda.app")
Q_LOGGING_CATEGORY(lcSettings, "velunda.settings")

namespace errortrace {

namespace {

// "void basVelunda::DeleteShownRecords(db::Recordset&)" -> "basVelunda::DeleteShownRecords":
// the log line names the procedure, not its signature.
QString procedureName(const char* signature)
{
    const QString text = QString::fromUtf8(signature);
    // Blanks and parentheses inside template arguments do not count.
    qsizetype start = 0;
    qsizetype end = text.size();
    int depth = 0;
    // For "QHash<int, int> a::f(int)" the blank at 10 lies at depth 1 and is passed over, the one
    // at 15 sets start to 16, and the parenthesis at 20 ends the name: "a::f".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>') && depth > 0)
            --depth;
        else if (depth == 0 && c == QLatin1Char(' '))
            start = i + 1;
        else if (depth == 0 && c == QLatin1Char('(')) {
            end = i;
            break;
        }
    }
    const QString name = text.mid(start, end - start);
    return name.isEmpty() ? QStringLiteral("?") : name;
}

} // namespace

int Record(const QLoggingCategory& category, int number, const QString& text, QAnyStringView context,
           std::source_location where)
{
    if (number == 0)
        number = -1;
    lastNumber = number;
    lastText = text;
    QString place = procedureName(where.function_name());
    if (!context.isEmpty())
        place += QStringLiteral(" (%1)").arg(context.toString());
    // The arg call with three strings fills them in one pass, so a "%1" inside the error text is
    // left alone.
    QMessageLogger(where.file_name(), int(where.line()), where.function_name()).warning(category).noquote()
        << QStringLiteral("error %1 skipped in %2: %3").arg(QString::number(number), place, text);
    return number;
}

} // namespace errortrace

#pragma once
// The one exception type of the program: a numbered error with its text,
// as the run time and the database engine report them (13 type mismatch,
// 3021 no current record, 32755 dialog cancelled, ...).

#include <QByteArray>
#include <QString>

#include <exception>

class AppError : public std::exception {
public:
    // detail: what the engine itself said, or the statement that failed; it
    // goes to the error list and the log, never alone into a message box.
    AppError(int number, QString text, QString source = QString(), QString detail = QString())
        : m_number(number), m_text(std::move(text)), m_source(std::move(source)), m_detail(std::move(detail)),
          m_description(m_detail.isEmpty() ? m_text : m_text + QStringLiteral(" (") + m_detail + QLatin1Char(')')),
          m_what(m_description.toUtf8())
    {
    }

    int number() const noexcept { return m_number; }
    // The text followed by the detail in parentheses, as the error list shows it.
    const QString& description() const noexcept { return m_description; }
    // The German text alone: what a message to the user shows.
    const QString& text() const noexcept { return m_text; }
    const QString& detail() const noexcept { return m_detail; }
    const QString& source() const noexcept { return m_source; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_text;
    QString m_source;
    QString m_detail;
    QString m_description;
    QByteArray m_what;
};

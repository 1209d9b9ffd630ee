#pragma once
// The one exception type of the program: a numbered error with its text,
// as the run time and the database engine report them (13 type mismatch,
// 3021 no current record, 32755 dialog cancelled, ...).

#include <QByteArray>
#include <QString>

#include <exception>

class AppError : public std::exception {
public:
    AppError(int number, QString description, QString source = QString())
        : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
          m_what(m_description.toUtf8())
    {
    }

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const QString& source() const noexcept { return m_source; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

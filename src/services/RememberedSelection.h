#pragma once
// What a module form's list shows: the statement of its last selection and
// the parameters that selection was opened with. They are kept, replaced
// and cleared together, so a header sort or an export never meets a
// parameter left over from an earlier selection.

#include <QList>
#include <QString>

#include <utility>

class RememberedSelection {
public:
    using Parameter = std::pair<QString, QString>;

    // A new selection; nothing of the one before stays. A pair with an
    // empty name is not kept.
    void remember(const QString& sql, const QList<Parameter>& parameters = {})
    {
        m_sql = sql;
        m_parameters.clear();
        for (const Parameter& p : parameters)
            if (!p.first.isEmpty())
                m_parameters.append(p);
    }
    // Back to a statement without parameters (all records), or to nothing.
    void clear(const QString& sql = QString()) { remember(sql); }

    const QString& sql() const { return m_sql; }
    const QList<Parameter>& parameters() const { return m_parameters; }
    // The name and value of parameter i; "" when there are fewer.
    QString name(int i) const { return i < m_parameters.size() ? m_parameters.at(i).first : QString(); }
    QString value(int i) const { return i < m_parameters.size() ? m_parameters.at(i).second : QString(); }

private:
    QString m_sql;
    QList<Parameter> m_parameters;
};

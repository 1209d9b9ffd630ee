#pragma once
// The rows of a lookup list: for each row of a row source, the text of its
// list field and the value of its bound column. Shared by the data-bound
// combo and list.
//
// The rows are read lazily (ensure()) through a clone, so the row source's
// own current row never moves. A source given as a data control is read
// again when the control installs a recordset (Refresh, Requery, another
// recordset); a source whose rows
// change (requery, rows added, edited or deleted) is marked stale and read
// again at the next use.

#include "platform/db/Recordset.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class DataControl;

class LookupRows : public QObject {
    Q_OBJECT
public:
    struct Row {
        QString text;
        QVariant bound;
    };

    using QObject::QObject;

    void setSource(const db::Recordset& recordset);
    void setSource(DataControl* control);
    void clearSource();

    QString ListField() const { return m_listField; }
    void setListField(const QString& field);
    QString BoundColumn() const { return m_boundColumn; }
    void setBoundColumn(const QString& field);
    // A number format for the texts of a list field that holds numbers
    // ("#######0.00"); empty shows them as they are.
    QString ListFormat() const { return m_listFormat; }
    void setListFormat(const QString& format);
    // True when the bound column is another column than the list field: the
    // value stored is then a key, not the text shown.
    bool storesKey() const;

    // Reads the rows when they are stale; errors leave the list empty and
    // are only logged, because this runs from event handlers. True when the
    // rows were read.
    bool ensure();
    // Reads the rows now; database errors reach the caller.
    void reload();

    int count() const { return int(m_rows.size()); }
    const Row& row(int index) const { return m_rows.at(index); }
    // First row whose bound value equals value (numbers by value, anything
    // else by its exact text); -1 for none or Null.
    int findBound(const QVariant& value) const;
    // First row whose text equals text, ignoring case; -1 for none.
    int findText(const QString& text) const;

    // Text shown for a field value: "" for Null, numbers and dates in German form.
    static QString display(const QVariant& value, const QString& format = QString());
    static bool sameValue(const QVariant& a, const QVariant& b);

signals:
    // The rows were read again; the owner rebuilds its entries.
    void rowsReplaced();

private:
    void markStale();
    void watch(const db::Recordset& recordset);
    void sourceReplaced();
    db::Recordset currentSource() const;

    db::Recordset m_recordset;
    QPointer<DataControl> m_control;
    bool m_hasControl = false;
    db::Recordset m_readFrom;        // the recordset the rows were read from
    QMetaObject::Connection m_watchReset, m_watchAppend, m_watchDelete, m_watchChange;
    QMetaObject::Connection m_watchControl;
    QString m_listField;
    QString m_listFormat;
    QString m_boundColumn;
    QList<Row> m_rows;
    bool m_stale = true;
    bool m_read = false;             // read at least once
};

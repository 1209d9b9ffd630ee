#pragma once
// What the data-bound combo and list share: the lookup rows they list, read
// before the user first meets them, and how they meet the binding. BoundText
// is the bound column's value of the chosen row. A bound value that no row
// carries is kept as it is (pinned), so a record is never rewritten just
// because its lookup row has gone. Change fires whenever the shown text
// changes, DataChanged whenever BoundText does.

#include "platform/db/Recordset.h"
#include "platform/ui/BoundControl.h"
#include "platform/ui/LookupRows.h"

#include <QString>
#include <QVariant>

class DataControl;

class LookupList : public BoundControl {
public:
    void setRowSource(const db::Recordset& recordset);
    void setRowSource(DataControl* control);
    QString ListField() const { return m_rows.ListField(); }
    void setListField(const QString& field);
    QString BoundColumn() const { return m_rows.BoundColumn(); }
    void setBoundColumn(const QString& field);
    // Number format of the listed texts (see LookupRows::setListFormat).
    void setListFormat(const QString& format) { m_rows.setListFormat(format); }
    // Reads the rows again now (database errors reach the caller).
    void ReFill();

    int ListCount();
    QString List(int row);

    virtual QVariant BoundText() const = 0;
    void setBoundText(const QVariant& value);

    QVariant BoundValue() const override { return BoundText(); }
    void SetBoundValue(const QVariant& value) override { setBoundText(value); }

protected:
    // The text shown now.
    virtual QString shownText() const = 0;
    // Shows the row that carries value, or none and keeps value pinned.
    virtual void applyValue(const QVariant& value) = 0;
    // A row source was set.
    virtual void rowSourceSet() {}
    virtual void emitChange() = 0;
    virtual void emitDataChanged() = 0;

    // Pinned when no row carries the value and it is not Null.
    void pin(const QVariant& value, int row);
    void unpin() { pin(QVariant(), -1); }
    // Change and DataChanged for what changed since the last announcement.
    void announce();

    LookupRows m_rows;
    bool m_pinned = false;
    QVariant m_pinnedValue;
    bool m_updating = false;         // the control changes itself; not the user's doing
    QString m_lastText;
    QVariant m_lastValue;
};

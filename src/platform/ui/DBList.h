#pragma once
// A list filled from a row source: it shows the ListField of every row and
// yields the BoundColumn of the chosen row as BoundText; bound to a field
// through a DataControl like the data-bound combo. Typing a letter selects
// the next entry that starts with it.
//
// Click fires when the user chooses an entry (mouse or keyboard), DblClick on
// a double click; Change fires whenever the chosen entry's text changes,
// also by code or binding.

#include "platform/db/Recordset.h"
#include "platform/ui/BoundControl.h"
#include "platform/ui/LookupRows.h"

#include <QListWidget>
#include <QString>
#include <QVariant>

class DataControl;

class DBList : public QListWidget, public BoundControl {
    Q_OBJECT
public:
    explicit DBList(QWidget* parent = nullptr);

    void setRowSource(const db::Recordset& recordset);
    void setRowSource(DataControl* control);
    QString ListField() const { return m_rows.ListField(); }
    void setListField(const QString& field);
    QString BoundColumn() const { return m_rows.BoundColumn(); }
    void setBoundColumn(const QString& field);
    void ReFill();

    // The chosen entry's text, "" when none; setting it chooses the first
    // entry with that text (ignoring case), or none.
    QString Text() const;
    void setText(const QString& text);
    QVariant BoundText() const;
    void setBoundText(const QVariant& value);

    int ListCount();
    QString List(int row);

    QVariant BoundValue() const override { return BoundText(); }
    void SetBoundValue(const QVariant& value) override { setBoundText(value); }

signals:
    void Change();
    void Click();
    void DblClick();
    void DataChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildItems();
    void applyValue(const QVariant& value);
    void selectRow(int row);
    void rowChangedByWidget();
    void announce();

    LookupRows m_rows;
    bool m_pinned = false;
    QVariant m_pinnedValue;
    bool m_updating = false;
    QString m_lastText;
    QVariant m_lastValue;
};
